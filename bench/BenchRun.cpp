/*
 * Drives a benchmark program over accounts of several sizes and resets the database between runs.
 * For each scale runBenchmarks() generates an account, lets the plan prepare, runs the registered
 * benchmarks and prints the ratios; one reporter lives through all scales, as the growth at the
 * end compares them. DatabaseCopy works on the files themselves, so it closes the connection
 * before touching them.
 */
#include "BenchRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

#include <sqlite3.h>

#include "data/DB.h"
#include "data/G.h"

namespace {

std::vector<double> scalesOf(int& argc, char** argv)
{
    std::vector<double> scales{0.25, 0.5, 1};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(QStringLiteral("--scale=")))
            continue;
        // A given list replaces the defaults: "--scale=0.1,2" runs those two only. A part that is
        // not a number reads as 0, which still generates an account with one of most things.
        scales.clear();
        for (const QString& part : arg.mid(8).split(u','))
            scales.push_back(part.toDouble());
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return scales;
}

} // namespace

int runBenchmarks(int argc, char** argv, const BenchPlan& plan)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const std::vector<double> scales = scalesOf(argc, argv);
    const bool randomIds = takeRandomIdsArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Never a real user's data: without FENDREL_HOME the accounts go to a temp folder.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("FENDREL_HOME"))
        qputenv("FENDREL_HOME", home.path().toUtf8());

    RatioReporter reporter;
    for (const double scale : scales) {
        // The open connection and the cached year belong to the previous scale's account, so both
        // go before the next is generated.
        DB::dispose();
        G::yearCacheClear();
        AccountGeneratorOptions options = AccountGeneratorOptions::scaled(scale);
        options.randomIds = randomIds;
        AccountGenerator generator(options);
        QElapsedTimer timer;
        timer.start();
        if (!generator.generate()) {
            std::fprintf(stderr, "generating the account failed: %s\n", DB::lastError().toUtf8().constData());
            return 1;
        }
        std::printf("\nscale %.2f: generated in %.1f s: %s in_out rows, %s products, %s invoices, %s persons, %s ids\n",
                    scale, timer.elapsed() / 1000.0,
                    DB::value(QStringLiteral("SELECT count(*) FROM in_out")).toString().toUtf8().constData(),
                    DB::value(QStringLiteral("SELECT count(*) FROM product")).toString().toUtf8().constData(),
                    DB::value(QStringLiteral("SELECT count(*) FROM buy_sell")).toString().toUtf8().constData(),
                    DB::value(QStringLiteral("SELECT count(*) FROM person")).toString().toUtf8().constData(),
                    randomIds ? "random" : "sequential");
        if (plan.prepare)
            plan.prepare(generator);
        reporter.setScale(scale);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        if (plan.ratios)
            plan.ratios(reporter);
    }
    std::printf("\n");
    reporter.printGrowth(plan.growth);
    benchmark::Shutdown();
    DB::dispose();
    return 0;
}

bool runStatements(const std::vector<const char*>& statements)
{
    for (const char* sql : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(DB::db(), sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        // Binding to a statement without parameters would be an error, so those are left alone.
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_int64(statement, 1, G::year());
        // A single step, so only statements that return no rows succeed: a SELECT that finds one
        // gives SQLITE_ROW and counts as failed.
        const int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            return false;
    }
    return true;
}

void statementsFromCopy(benchmark::State& state, const DatabaseCopy& copy, const std::vector<const char*>& statements)
{
    fromCopy(state, copy, [&statements](benchmark::State& s) {
        if (!runStatements(statements))
            s.SkipWithError(sqlite3_errmsg(DB::db()));
    });
}

DatabaseCopy::DatabaseCopy()
    : path_(G::dbDir() + QStringLiteral("db.sqlite"))
{
    // Only the main file is copied. SQLite folds the write-ahead log into it when the last
    // connection closes, so closing comes first.
    DB::dispose();
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go.
    QFile::remove(path_ + QStringLiteral(".copy"));
    QFile::copy(path_, path_ + QStringLiteral(".copy"));
}

void DatabaseCopy::restore() const
{
    DB::dispose();
    // A log left behind would no longer belong to the file put back, so the side files are removed
    // as well.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path_ + suffix);
    QFile::copy(path_ + QStringLiteral(".copy"), path_);
    // Opens the connection here, so that fromCopy() keeps that cost outside the timing.
    DB::db();
}
