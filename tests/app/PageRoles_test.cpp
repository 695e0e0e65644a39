#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "app/AppPages.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"

// A page opens another through a role of MyNavi::knownPages(), which the app's install files
// fill at start-up; an opener hides its entry while the role is empty. So a role that is
// opened but filled by no install file is an entry that silently never shows.
namespace {

const QString kSrc = QStringLiteral(FENDREL_SOURCE_DIR "/src/");

// Roles opened for pages that are not written yet: their openers show no entry until then.
const QSet<QString> kToBuild = {};

QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool isInstallFile(const QString& path)
{
    return path.endsWith(QStringLiteral("Pages.cpp")) && (path.contains(QStringLiteral("/pages/")) || path.contains(QStringLiteral("/app/")));
}

QSet<QString> matches(const QString& text, const QRegularExpression& pattern, const QString& prefix = {})
{
    QSet<QString> names;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        names.insert(prefix + it.next().captured(1));
    return names;
}

// The members of NaviPages, by name.
QSet<QString> roleNames()
{
    const QString header = read(kSrc + QStringLiteral("kit/NaviPages.h"));
    const QString roles = header.mid(header.indexOf(QStringLiteral("struct NaviPages {")));
    return matches(roles, QRegularExpression(QStringLiteral(R"re(>\s*(\w+)\s*;)re")));
}

const QRegularExpression kRecordView(QStringLiteral(R"re(recordViews\s*(?:\.value\(|\.contains\(|\[)\s*QStringLiteral\("(\w+)"\))re"));
const QRegularExpression kRecordMenu(QStringLiteral(R"re(recordMenus\s*(?:\.value\(|\.contains\(|\[)\s*QStringLiteral\("(\w+)"\))re"));

struct Roles {
    QSet<QString> opened;
    QSet<QString> filled;
};

Roles scan()
{
    const QSet<QString> names = roleNames();
    const QRegularExpression use(QStringLiteral(R"re((?:knownPages\(\)|\bpages)\s*\.\s*(\w+))re"));
    const QRegularExpression fill(QStringLiteral(R"re(\bpages\.(\w+)(?:\[[^\]]*\])?\s*=[^=])re"));
    const QRegularExpression fillView(QStringLiteral(R"re(recordViews\.insert\(\s*QStringLiteral\("(\w+)"\))re"));
    const QRegularExpression fillMenu(QStringLiteral(R"re(recordMenus\.insert\(\s*QStringLiteral\("(\w+)"\))re"));
    Roles roles;
    for (QDirIterator it(kSrc, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString text = read(path);
        if (isInstallFile(path)) {
            roles.filled += matches(text, fill) + matches(text, fillView, QStringLiteral("recordViews:"))
                + matches(text, fillMenu, QStringLiteral("recordMenus:"));
            continue;
        }
        for (const QString& name : matches(text, use))
            if (names.contains(name) && name != QStringLiteral("recordViews") && name != QStringLiteral("recordMenus")
                && name != QStringLiteral("tabs"))
                roles.opened.insert(name);
        roles.opened += matches(text, kRecordView, QStringLiteral("recordViews:"))
            + matches(text, kRecordMenu, QStringLiteral("recordMenus:"));
    }
    return roles;
}

// The page classes of pages/ and app/: every class built on the page base `Activity`,
// directly or through other classes; `bases` gets those that other page classes are built on.
QSet<QString> pageClasses(QSet<QString>& bases)
{
    const QRegularExpression declared(QStringLiteral(R"re(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))re"));
    QHash<QString, QString> baseOf;
    QSet<QString> ours;
    for (const QString& folder : {QStringLiteral("kit"), QStringLiteral("pages"), QStringLiteral("app")})
        for (QDirIterator it(kSrc + folder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            for (auto m = declared.globalMatch(read(it.next())); m.hasNext();) {
                const auto found = m.next();
                baseOf.insert(found.captured(1), found.captured(2));
                if (folder != u"kit")
                    ours.insert(found.captured(1));
            }
    QSet<QString> pages;
    for (const QString& name : ours) {
        QString at = name;
        for (int depth = 0; depth < 8 && baseOf.contains(at); ++depth) {
            at = baseOf.value(at);
            if (at == u"Activity") {
                pages.insert(name);
                break;
            }
        }
    }
    for (const QString& page : pages)
        if (pages.contains(baseOf.value(page)))
            bases.insert(baseOf.value(page));
    return pages;
}

} // namespace

TEST(PageRolesTest, PagesAreBuiltOnlyByInstallFilesAndEachPageByOne)
{
    QSet<QString> bases;
    const QSet<QString> pages = pageClasses(bases);
    ASSERT_TRUE(pages.contains(QStringLiteral("ActivityViewCheque")));
    const QRegularExpression built(QStringLiteral(R"re(\bnew\s+(\w+)\s*[({;),])re"));
    QSet<QString> installed;
    for (const QString& folder : {QStringLiteral("pages"), QStringLiteral("app")})
        for (QDirIterator it(kSrc + folder, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            const QStringList lines = read(path).split(u'\n');
            for (int i = 0; i < lines.size(); ++i)
                for (auto m = built.globalMatch(lines[i]); m.hasNext();) {
                    const QString page = m.next().captured(1);
                    if (!pages.contains(page))
                        continue;
                    const QString file = QFileInfo(path).baseName();
                    // The app's shell (the window, the tab set) starts its own pages; a page builds
                    // itself through its own static opener; any other page goes through a role.
                    if (isInstallFile(path) || (folder == u"app" && !pages.contains(file)))
                        installed.insert(page);
                    else if (!file.startsWith(page))
                        ADD_FAILURE() << path.mid(kSrc.size()).toStdString() << ":" << i + 1 << " builds " << page.toStdString()
                                      << " instead of opening it through a role";
                }
        }
    for (const QString& page : pages - bases)
        EXPECT_TRUE(installed.contains(page)) << page.toStdString() << " is built by no install file, so no role opens it";
}

TEST(PageRolesTest, EveryRoleAPageOpensIsFilledByAnInstallFile)
{
    const Roles roles = scan();
    ASSERT_FALSE(roles.filled.isEmpty());
    ASSERT_TRUE(roles.opened.contains(QStringLiteral("addOrEditPerson")));
    for (const QString& role : roles.opened)
        if (!kToBuild.contains(role))
            EXPECT_TRUE(roles.filled.contains(role)) << role.toStdString() << " is opened but no install file fills it";
    // A page written since drops out of the list, so the list never hides a real gap.
    for (const QString& role : kToBuild)
        EXPECT_FALSE(roles.filled.contains(role)) << role.toStdString() << " is filled now: take it off the list";
}

TEST(PageRolesTest, AfterInstallTheOpenedRecordViewsAndMenusAreThere)
{
    AppPages::install();
    const NaviPages& pages = MyNavi::knownPages();
    for (const QString& role : scan().opened) {
        if (kToBuild.contains(role))
            continue;
        const QString table = role.mid(role.indexOf(':') + 1);
        if (role.startsWith(QStringLiteral("recordViews:")))
            EXPECT_TRUE(pages.recordViews.contains(table)) << role.toStdString();
        if (role.startsWith(QStringLiteral("recordMenus:")))
            EXPECT_TRUE(pages.recordMenus.contains(table)) << role.toStdString();
    }
}
