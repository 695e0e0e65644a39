#pragma once

#include <QVBoxLayout>

#include "kit/Activity.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "pages/list_maker/ListMaker.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

// A bare entry page hosting one line-item editor, as the document pages host it, pushed
// on the test window's page stack. Like them it follows the document's totals: `totals`
// counts the changes it heard of.
class EditorHost : public Activity {
public:
    explicit EditorHost(const ListMakerOptions& options)
        : editor(new ListMaker(options))
    {
        connect(&editor->state(), &LineDocument::totalsChanged, this, [this] { ++totals; });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(MyScaffold::getAddEditUi([] {}, {editor}, this, QStringLiteral("سند آزمایشی"),
                                                   {.askForExit = false}));
    }

    static EditorHost* open(TestWindow& window, const ListMakerOptions& options = {})
    {
        auto* page = new EditorHost(options);
        window.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // The page with these lines drawn, as a document page loads a stored list.
    static EditorHost* open(TestWindow& window, const ListMakerOptions& options, const ListRows& rows)
    {
        EditorHost* page = open(window, options);
        page->editor->state().rows = rows;
        page->editor->refresh();
        TestWindow::settle();
        return page;
    }

    // A line counted in "عدد".
    static std::shared_ptr<ListStruct> line(const QString& name, double fee, double count, qint64 product = 0)
    {
        auto row = ListStruct::make();
        row->name = name;
        row->fee = fee;
        row->count = count;
        row->product_id = product;
        row->unit = QStringLiteral("عدد");
        return row;
    }

    // The editor's toolbar button with that caption.
    static MyBtn* toolbar(ListMaker* editor, const QString& caption)
    {
        for (MyBtn* button : editor->toolbarButtons()) {
            if (DialogHelpers::plain(button->caption()) == caption)
                return button;
        }
        return nullptr;
    }

    ListMaker* const editor;
    int totals = 0;
};
