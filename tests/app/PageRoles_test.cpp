#include <QDirIterator>
#include <QFile>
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

} // namespace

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
