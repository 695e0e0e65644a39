/*
 * Fills the shared view frame for a record page and makes the button to its statement. Callbacks
 * carry copies of the id, table and page makers, since they run long after these functions return.
 */
#include "pages/record/RecordView.h"

#include <QPointer>

#include "core/Common.h"
#include "kit/Activity.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"

QWidget* RecordView::frame(Activity* page, const RecordViewFrame& parts)
{
    // Stays empty without an editor, which is how the frame is told to offer no edit button.
    std::function<void()> edit;
    if (parts.editor)
        edit = [editor = parts.editor, id = parts.id] { Common::openActivity(editor(id)); };
    return MyScaffold::getViewUi(edit, parts.sections, page, parts.title,
                                 {.id = parts.id,
                                  .onRefresh = [guard = QPointer<Activity>(page)] {
                                      // The QPointer turns null once the page is destroyed, so a
                                      // late refresh does nothing.
                                      if (guard != nullptr)
                                          guard->refresh();
                                  },
                                  .right_fun = parts.menu,
                                  .table_name = parts.table});
}

QWidget* RecordView::statementButton(const QString& caption, const QString& table, qint64 id)
{
    const auto& statement = MyNavi::knownPages().statement;
    if (!statement)
        return nullptr;
    return new MyBtn([statement, table, id] { Common::openActivity(statement(table, id)); }, caption,
                     {.key = QStringLiteral("statement"), .type = 6});
}
