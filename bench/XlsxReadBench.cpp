#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "RatioReporter.h"
#include "kit/excel/XlsxReader.h"
#include "support/XlsxFixture.h"

// The largest sheets an import takes, read as the import reads them: the time, the reading
// child's peak memory (within XlsxReader::maxMemory) and this process's own, which holds
// the rows read and must not grow with the file beyond them.
namespace {

QTemporaryDir* files = nullptr;

void readSheet(benchmark::State& state, const QString& name, qsizetype rows)
{
    const QString path = files->filePath(name);
    const MemoryPeak peak;
    qint64 readerPeakKiB = 0;
    for (auto _ : state) {
        const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), 9);
        if (!sheet.error.isEmpty() || sheet.rows.size() != rows) {
            state.SkipWithError("the sheet was not read whole");
            return;
        }
        readerPeakKiB = std::max(readerPeakKiB, sheet.readerPeakKiB);
    }
    peak.record(state);
    state.counters["reader_peak_MiB"] = double(readerPeakKiB) / 1024.0;
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1 << 20);
}

// 99,999 rows of nine cells.
void BM_ReadManyRows(benchmark::State& state)
{
    readSheet(state, QStringLiteral("many-rows.xlsx"), 99999);
}

// The same rows with their texts held in their cells, as Python's writers give them.
void BM_ReadManyInlineRows(benchmark::State& state)
{
    readSheet(state, QStringLiteral("many-inline-rows.xlsx"), 99999);
}

// A heading over 1,048,575 empty rows.
void BM_ReadEmptyRows(benchmark::State& state)
{
    readSheet(state, QStringLiteral("empty-rows.xlsx"), 1);
}

// The reader works in a child process: the time is the wall clock's.
BENCHMARK(BM_ReadManyRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadManyInlineRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadEmptyRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    files = &dir;
    if (!XlsxFixture::writeManyRows(dir.filePath(QStringLiteral("many-rows.xlsx")), 99999)
        || !XlsxFixture::writeManyRows(dir.filePath(QStringLiteral("many-inline-rows.xlsx")), 99999, true)
        || !XlsxFixture::writeEmptyRows(dir.filePath(QStringLiteral("empty-rows.xlsx"))))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
