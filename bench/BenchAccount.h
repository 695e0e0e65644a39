#pragma once

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "AccountGenerator.h"
#include "data/DB.h"

// The generated account a benchmark runs on, under FENDREL_HOME or, when that is not set,
// a temporary folder of its own: never a real user's data.
class BenchAccount {
public:
    explicit BenchAccount(const AccountGeneratorOptions& options = {})
        : generator_(options)
    {
        if (qEnvironmentVariableIsEmpty("FENDREL_HOME"))
            qputenv("FENDREL_HOME", home_.path().toUtf8());
        QElapsedTimer timer;
        timer.start();
        ready_ = generator_.generate();
        if (ready_)
            std::printf("generated in %.1f s, %s ids\n", timer.elapsed() / 1000.0,
                        options.randomIds ? "random" : "sequential");
        else
            std::fprintf(stderr, "generating the account failed: %s\n", DB::lastError().toUtf8().constData());
    }
    ~BenchAccount() { DB::dispose(); }
    BenchAccount(const BenchAccount&) = delete;
    BenchAccount& operator=(const BenchAccount&) = delete;

    bool ready() const { return ready_; }
    const AccountGenerator& generator() const { return generator_; }

private:
    QTemporaryDir home_;
    AccountGenerator generator_;
    bool ready_ = false;
};
