/*
 * Runs the layer-checking shell script as a separate process and judges it by its exit code and
 * its printed text. One test points it at the project's own sources. The other two plant small
 * trees in temporary folders, where each case lists the files to write and the message the script
 * must print, or an empty text when the tree must pass. The first table covers one file at a time,
 * the second covers includes that lead back to where they began.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ScriptRun {
    // Stays -1 for a run that timed out, crashed or did not start, so such a run can't be taken
    // for a pass, which needs 0.
    int exitCode = -1;
    QString output;
};

ScriptRun checkLayers(const QString& root)
{
    QProcess process;
    // Standard output and errors arrive in one text, so a message is found whichever of the two
    // the script prints it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {QStringLiteral(FENDREL_SOURCE_DIR "/scripts/check-layers.sh"), root});
    // A run that does not end, or crashes, is no pass.
    const bool ended = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// ASSERT_TRUE returns from this helper only: the test is marked as failed, yet its caller goes on
// to run the script.
void write(const QString& path, const QByteArray& text)
{
    // Opening a file for writing does not create its folders, and a case may name a nested one
    // such as kit/list.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile destructor flushes and closes the file on return, so the script, started later,
    // reads the full text.
    file.write(text);
}

} // namespace

TEST(CheckLayersTest, TheRealTreePasses)
{
    const ScriptRun run = checkLayers(QStringLiteral(FENDREL_SOURCE_DIR "/src"));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST(CheckLayersTest, PlantedClimbsFailNamingFileAndLine)
{
    struct Case {
        const char* file;
        QByteArray text;
        const char* expected;  // empty: the tree passes
    };
    const QList<Case> cases = {
        {"data/Fine.cpp", "#include \"core/Test.h\"\n#include <QString>\n#include \"data/DB.h\"\n", ""},
        {"data/Bad.cpp", "#include \"core/Test.h\"\n\n#include \"kit/MyText.h\"\n", "data/Bad.cpp:3: data includes kit"},
        {"core/Bad.h", "#pragma once\n#include \"app/MainWindow.h\"\n", "core/Bad.h:2: core includes app"},
        {"net/Bad.cpp", "#include <QLabel>\n", "net/Bad.cpp:1: net includes the widgets header <QLabel>"},
        {"kit/Fine.cpp", "#include <QLabel>\n#include \"data/DB.h\"\n", ""},
        {"stray/Bad.cpp", "#include \"core/Test.h\"\n", "stray/Bad.cpp: outside the layer folders"},
        {"pages/Bad.cpp", "void save()\n{\n    DB::insert(\"person\", {}, true);\n}\n",
         "pages/Bad.cpp:3: pages calls the database (DB::)"},
        {"app/Bad.cpp", "const char* kSql = \"SELECT name FROM person WHERE remove = 0\";\n",
         "app/Bad.cpp:1: app holds SQL text"},
        {"pages/Fine.cpp", "// Saved by DB::insert in the saver, never here.\nvoid open() { LOAD_DB::db(); }\n"
                           "const char* kText = \"از انبار\";\n", ""},
        {"pages/Removes.cpp", "void remove(qint64 id)\n{\n    Cheque::remove(id);\n}\n",
         "pages/Removes.cpp:3: pages calls the table writer Cheque::remove"},
        {"app/Recomputes.cpp", "void after() { Tables::updateAll(); }\n", "app/Recomputes.cpp:1: app calls the table writer Tables::updateAll"},
        {"pages/Saves.cpp", "void remove(qint64 id)\n{\n    ChequeSave::remove(id);\n    Cheque::getInstance(id);\n}\n", ""},
        {"kit/Reads.cpp", "int count() { return DB::value(\"x\").toInt(); }\n", "kit/Reads.cpp:1: kit calls the database (DB::)"},
        {"kit/list/LazyQueryModel.cpp", "int count() { return DB::value(\"x\").toInt(); }\n", ""},
        {"kit/Lengths.cpp", "QString text() { return DB::doubleText(1.5); }\n", ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, removed at the end of the round, so a planted offence
        // can't leak into the next case.
        QTemporaryDir root;
        write(root.filePath(QString::fromLatin1(c.file)), c.text);
        const ScriptRun run = checkLayers(root.path());
        const bool shouldPass = QByteArray(c.expected).isEmpty();
        // Both sides are booleans, so a run that ended with -1 also counts as failing here; the
        // text check below is what tells a real finding from a script that never ran properly.
        EXPECT_EQ(run.exitCode == 0, shouldPass) << c.file << "\n" << run.output.toStdString();
        if (!shouldPass)
            EXPECT_TRUE(run.output.contains(QString::fromLatin1(c.expected))) << run.output.toStdString();
    }
}

TEST(CheckLayersTest, PlantedIncludeCirclesFailNamingTheirIncludes)
{
    struct Case {
        // Path below the root and content of each planted file; an include may name a header that
        // is not planted, as app/Main.h in the third case.
        QList<QPair<const char*, QByteArray>> files;
        const char* expected;  // empty: the tree passes
    };
    // In the second case Colors.h and Colors.cpp form the unit kit/Colors: its source includes
    // Button.h, which includes Colors.h, so two units close a circle. In the first case
    // ColorsDialog.cpp includes both but nothing includes it back, so the tree passes. In the
    // third, app/Other.cpp reaches the circle without being part of it, and the count stays 3. The
    // expected chains start at the unit whose name sorts first.
    const QList<Case> cases = {
        // A header and its own source are one unit; a further source that builds a control above the
        // class is a unit of its own.
        {{{"kit/Colors.h", "#pragma once\nclass QWidget;\n"},
          {"kit/Colors.cpp", "#include \"kit/Colors.h\"\n"},
          {"kit/ColorsDialog.cpp", "#include \"kit/Colors.h\"\n#include \"kit/Button.h\"\n"},
          {"kit/Button.h", "#pragma once\n#include \"kit/Colors.h\"\n"}},
         ""},
        {{{"kit/Colors.h", "#pragma once\n"},
          {"kit/Colors.cpp", "#include \"kit/Colors.h\"\n\n#include \"kit/Button.h\"\n"},
          {"kit/Button.h", "#pragma once\n#include \"kit/Colors.h\"\n"}},
         "include circle of 2 units through kit/Button: kit/Button.h:2 includes kit/Colors.h; "
         "kit/Colors.cpp:3 includes kit/Button.h"},
        {{{"app/Pages.cpp", "#include \"app/Main.h\"\n"},
          {"app/Main.cpp", "#include \"app/Tabs.h\"\n"},
          {"app/Tabs.h", "#pragma once\n#include \"app/Pages.h\"\n"},
          {"app/Other.cpp", "#include \"app/Main.h\"\n"}},
         "include circle of 3 units through app/Main: app/Main.cpp:1 includes app/Tabs.h; "
         "app/Tabs.h:2 includes app/Pages.h; app/Pages.cpp:1 includes app/Main.h"},
        // No folder is excused: a view that called back into the editor building it closes a circle.
        {{{"pages/list_maker/ListMaker.cpp", "#include \"pages/list_maker/LineTable.h\"\n"},
          {"pages/list_maker/LineTable.cpp", "#include \"pages/list_maker/ListMaker.h\"\n"}},
         "include circle of 2 units through pages/list_maker/LineTable: pages/list_maker/LineTable.cpp:1 includes "
         "pages/list_maker/ListMaker.h; pages/list_maker/ListMaker.cpp:1 includes pages/list_maker/LineTable.h"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        // All files of a case must be in place before the script runs, since a circle shows only
        // across them.
        for (const auto& [file, text] : c.files)
            write(root.filePath(QString::fromLatin1(file)), text);
        const ScriptRun run = checkLayers(root.path());
        const bool shouldPass = QByteArray(c.expected).isEmpty();
        EXPECT_EQ(run.exitCode == 0, shouldPass) << c.files.first().first << "\n" << run.output.toStdString();
        if (!shouldPass)
            EXPECT_TRUE(run.output.contains(QString::fromLatin1(c.expected))) << run.output.toStdString();
    }
}
