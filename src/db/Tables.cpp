/*
 * Shared base of the table classes: it builds their column lists, creates or extends tables, reads
 * and writes single fields by record id, starts the recompute passes and draws round record
 * pictures. The field helpers find a record through the column named after its table, such as
 * person_id for person, and names are checked against the schema or a list of price columns before
 * a field is read. mustUpdate() only flags a record and leaves the recomputing to a later pass.
 */
#include "db/Tables.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include "db/DB.h"
#include "db/DBHelper.h"
#include "db/DBWorker.h"
#include "G.h"
#include "Login/Login.h"
#include "UI/MyText.h"
#include "back_from_buy_sale/BackBuySell.h"
#include "financial/FundAcc.h"
#include "person/Person.h"
#include "person/buy_sell/Buy_Sell.h"
#include "product/Inventory.h"
#include "tools/MyColors.h"
#include "tools/MyIcons.h"
#include "tools/Test.h"

// LOCAL_ID is the key of the local row, while the second column identifies the record, person_id
// for person. Several rows can share a record id, a case that Year::addFirstYear() handles.
QList<Colume> Tables::head(const QString& table)
{
    return {{LOCAL_ID, KEY_TYPE}, {table + QStringLiteral("_id"), INT_TYPE}};
}

// The options decide where the date stands relative to the info column, which time column comes
// first and which optional columns appear. When both are asked for, the must-update flag comes
// before the year, and the year is last.
QList<Colume> Tables::tail(const TailOptions& options)
{
    QList<Colume> columns;
    if (options.date == DateColume::BeforeInfo)
        columns.append({DATE_TIME, TEXT_TYPE});
    if (options.info)
        columns.append({INFO, TEXT_TYPE});
    if (options.date == DateColume::AfterInfo)
        columns.append({DATE_TIME, TEXT_TYPE});
    columns.append({SEND_TO_SERVER, INT_ZERO_TYPE});
    if (options.insertBeforeUpdate)
        columns.append({{INSERT_TIME_MILLI, TEXT_TYPE}, {UPDATE_TIME_MILLI, TEXT_TYPE}});
    else
        columns.append({{UPDATE_TIME_MILLI, TEXT_TYPE}, {INSERT_TIME_MILLI, TEXT_TYPE}});
    columns.append({{UPDATE_BY_USER, TEXT_TYPE}, {INSERT_BY_USER, TEXT_TYPE}, {REMOVE, INT_ZERO_TYPE}});
    if (options.mustUpdate)
        columns.append({MUST_UPDATE, INT_ZERO_TYPE});
    if (options.year)
        columns.append({YEAR, INT_ZERO_TYPE});
    return columns;
}

namespace {

// Double quotes make SQLite read the name as an identifier even when it is also a keyword. The
// name itself must not contain a double quote.
QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// A table and column known to the schema, so both may be put into SQL text.
bool isKnown(const QString& table, const QString& column)
{
    if (DB::isColumnKnown(table, column))
        return true;
    qWarning() << "unknown column" << table << column;
    return false;
}

// The typed getters all read through here and convert the text of the result. An unknown name and
// an id without a row both give an invalid QVariant. The remove column is not looked at, so a
// record marked removed still gives its value.
QVariant valueById(const QString& table, const QString& column, qint64 id)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (!isKnown(table, column) || !isKnown(table, idColumn))
        return {};
    return DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                         .arg(quoted(column), quoted(table), quoted(idColumn)),
                     {id});
}

constexpr int kCircleRadius = 12;

// Any table other than product and fund_acc gets the person icon.
QIcon iconOf(const QString& table, const QColor& color, int size)
{
    if (table == u"product")
        return MyIcons::shopping_cart(color, size);
    if (table == u"fund_acc")
        return MyIcons::bank(color, size);
    return MyIcons::person(color, size);
}

// The circle: the picture scaled to cover it, else the kind's icon on a plain ground.
QPixmap circlePixmap(const QString& table, const QString& file)
{
    constexpr int diameter = 2 * kCircleRadius;
    const bool hasFile = QFileInfo::exists(file);
    const QImage picture = hasFile ? QImage(file) : QImage();
    QPixmap pixmap(diameter, diameter);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, diameter, diameter);
    // A clip limits only what is painted after it, so it has to be set before the ground and the
    // picture. The corners keep the transparent fill.
    painter.setClipPath(circle);
    painter.fillRect(pixmap.rect(), hasFile ? MyColors::color_attention() : MyColors::bg_white());
    if (!picture.isNull()) {
        // Expanding fits the shorter side to 24 and lets the longer one run over, so the offsets
        // below are zero or negative and centre the crop. A 200 by 100 picture becomes 48 by 24
        // and is drawn at x = -12.
        const QImage cover = picture.scaled(diameter, diameter, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint((diameter - cover.width()) / 2, (diameter - cover.height()) / 2), cover);
        return pixmap;
    }
    // A file that cannot be decoded shows the icon on the picture's ground.
    const QColor iconColor = hasFile ? MyColors::text_always_white() : MyColors::green();
    constexpr int iconSize = 16;
    const QIcon icon = iconOf(table, iconColor, iconSize);
    // (24 - 16) / 2 leaves 4 pixels around the icon on each side.
    const int offset = (diameter - iconSize) / 2;
    icon.paint(&painter, QRect(offset, offset, iconSize, iconSize));
    return pixmap;
}

// Hands a whole pass to DBWorker as one job. The lambda copies a plain function pointer, so it
// holds nothing that could be destroyed before the job runs. The steps report no result of their
// own, so the job's true says only that they have returned.
QFuture<bool> runPass(void (*steps)())
{
    return DBWorker::run(
        [steps] {
            steps();
            return true;
        },
        false);
}

void recomputeFlagged()
{
    Buy_Sell::mustUpdate();
    BackBuySell::mustUpdate();
    Inventory::mustUpdate();
    Person::mustUpdate();
    FundAcc::mustUpdate();
}

// Drafts are removed before anything is recomputed; the kinds then follow in the same order as in
// recomputeFlagged().
void recomputeEverything()
{
    DBHelper::removeDrafts();
    Buy_Sell::updateAll();
    BackBuySell::updateAll();
    Inventory::updateAllInventory();
    Person::updateAll();
    FundAcc::updateAll();
}

} // namespace

QFuture<bool> Tables::mustUpdateAll()
{
    return runPass(recomputeFlagged);
}

QFuture<bool> Tables::updateAll()
{
    return runPass(recomputeEverything);
}

// A missing table is created from the whole list, while an existing one only gains columns. A type
// changed in the list, or a column dropped from it, therefore does not alter a table that already
// exists.
bool Tables::createOrUpdate(const QString& table, const QList<Colume>& columes)
{
    if (!DBHelper::isTableExists(table)) {
        QStringList definitions;
        for (const Colume& c : columes)
            definitions << quoted(c.name) + u' ' + c.type;
        return DB::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                            .arg(quoted(table), definitions.join(QStringLiteral(", "))));
    }
    // Only missing columns are added: an ALTER for an existing one would just fail.
    QSet<QString> existing;
    for (const QVariantMap& row : DB::query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        existing.insert(row.value(QStringLiteral("name")).toString());
    for (const Colume& c : columes) {
        if (existing.contains(c.name))
            continue;
        // SQLite puts an added column at the end, so an extended table can differ in column order
        // from a newly created one. Rows are better read by column name than by position.
        DB::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(table), quoted(c.name), c.type));
    }
    return true;
}

qint64 Tables::getIntValue(const QString& table, const QString& column, qint64 id)
{
    return Test::tInt(valueById(table, column, id).toString());
}

QString Tables::getStringValue(const QString& table, const QString& column, qint64 id)
{
    return valueById(table, column, id).toString();
}

double Tables::getDoubleValue(const QString& table, const QString& column, qint64 id)
{
    return Test::tDouble(valueById(table, column, id).toString());
}

namespace {

// Narrower than the schema check: the column must be on the caller's list of price columns, not
// merely exist in the table.
bool isPriceColumn(const QString& table, const QStringList& priceColumns, const QString& column)
{
    if (priceColumns.contains(column))
        return true;
    qWarning() << "not a price column of" << table << ":" << column;
    return false;
}

} // namespace

// A refused column gives 0, the same as a stored price of zero; only the logged warning tells them
// apart.
double Tables::getPriceValue(const QString& table, const QStringList& priceColumns, const QString& column, qint64 id)
{
    return isPriceColumn(table, priceColumns, column) ? getDoubleValue(table, column, id) : 0;
}

// A column that is not on the list returns false before anything is written.
bool Tables::updatePriceValue(const QString& table, const QStringList& priceColumns, const QString& column, qint64 id,
                              double value)
{
    if (!isPriceColumn(table, priceColumns, column))
        return false;
    return DB::update(table, {{column, value}}, {{table + QStringLiteral("_id"), id}}, true);
}

// Selecting the constant 1 makes the answer depend only on whether a row matches. A missing record
// and one marked removed both give false.
bool Tables::isLive(const QString& table, qint64 id)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (!isKnown(table, idColumn) || !isKnown(table, REMOVE))
        return false;
    return DB::value(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = 0 LIMIT 1")
                         .arg(quoted(table), quoted(idColumn), quoted(REMOVE)),
                     {id})
        .isValid();
}

// Returns the record id of the row with the highest local id, which need not be the largest record
// id: if local rows 1 and 2 hold the record ids 7 and 5, the result is 5. A table that is empty or
// not known to the schema gives 1.
qint64 Tables::getLastRowId(const QString& table)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (!isKnown(table, idColumn))
        return 1;
    const QVariant last = DB::value(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                                        .arg(quoted(idColumn), quoted(table), quoted(LOCAL_ID)));
    return last.isValid() ? Test::tInt(last.toString()) : 1;
}

// Id 0 counts as no record here and is skipped before the schema checks, so it logs no warning.
void Tables::mustUpdate(const QString& table, qint64 id)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (id == 0 || !isKnown(table, MUST_UPDATE) || !isKnown(table, idColumn))
        return;
    DB::exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ?").arg(quoted(table), quoted(MUST_UPDATE), quoted(idColumn)),
             {id});
}

QLabel* Tables::getCircleImage(const QString& table, qint64 id, const CircleImageOptions& options, QWidget* parent)
{
    // Id -1 takes the profile picture; any other id maps to a name such as person_5.jpg. The
    // folder and the name are joined without a separator, so G::imgDir() has to end with one.
    const QString file = id == -1 ? G::PROFILE() : G::imgDir() + table + u'_' + QString::number(id) + QStringLiteral(".jpg");
    auto* label = new QLabel(parent);
    label->setPixmap(circlePixmap(table, file));
    label->setContentsMargins(options.padding, options.padding, options.padding, options.padding);
    // The size hint covers the pixmap and the margins, so it is taken after both are set. A
    // padding of 3 gives 24 + 2 * 3 = 30 pixels each way.
    label->setFixedSize(label->sizeHint());
    return label;
}

QWidget* Tables::getCircleImageByName(qint64 id, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* picture = getCircleImage(QStringLiteral("person"), id, {.padding = 0}, row);
    picture->setContentsMargins(0, 2, 0, 2);
    picture->setFixedSize(picture->sizeHint());
    layout->addWidget(picture);
    // Id -1 is not looked up in person: its name comes from Login, in line with the profile
    // picture that getCircleImage() picks for the same id.
    const QString name = id == -1 ? Login::getLoginStoreName() : getStringValue(QStringLiteral("person"), QStringLiteral("name"), id);
    layout->addWidget(new MyText(name, {.bold = true}, row));
    // Maximum keeps the row from growing wider than its size hint, so a wide parent layout does
    // not pull the picture and the name apart.
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return row;
}
