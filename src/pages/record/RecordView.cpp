#include "pages/record/RecordView.h"

#include "core/Common.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"

QWidget* RecordView::frame(QWidget* page, const RecordViewFrame& parts)
{
    std::function<void()> edit;
    if (parts.editor)
        edit = [parts] { Common::openActivity(parts.editor(parts.id), parts.onChange); };
    return MyScaffold::getViewUi(edit, parts.sections, page, parts.title,
                                 {.id = parts.id, .onRefresh = parts.onChange, .right_fun = parts.menu, .table_name = parts.table});
}

QWidget* RecordView::statementButton(const QString& caption, const QString& table, qint64 id)
{
    const auto& statement = MyNavi::knownPages().statement;
    if (!statement)
        return nullptr;
    return new MyBtn([statement, table, id] { Common::openActivity(statement(table, id)); }, caption,
                     {.key = QStringLiteral("statement"), .type = 6});
}
