#pragma once

#include <QList>
#include <QString>

#include <cstdint>

struct AccountGeneratorOptions {
    QString userName = QStringLiteral("bench");
    int products = 20000;
    // Of the products, how many have SKUs (three each).
    int advancedProducts = 500;
    int persons = 5000;
    int invoices = 200000;
    int movements = 1000000;
    // Payments on invoices and between persons, returns, fund movements.
    int payments = 100000;
    int returns = 2000;
    int fundMoves = 10000;
    // Cash funds and bank accounts beside the initial fund, half of each.
    int funds = 0;
    // Costs, each paid by a withdrawal; cheques, the passed ones with the deposit or
    // withdrawal that passing wrote.
    int costs = 0;
    int cheques = 0;
    int extraStores = 2;
    std::uint64_t seed = 20260214;
    // Identifiers scattered over the range the program draws its own from, as a real
    // account's are, in place of numbers in order (which keep tables keyed by them dense).
    // The default store and fund keep theirs.
    bool randomIds = false;

    // Every count times `scale` (at least one of each), under its own user name.
    static AccountGeneratorOptions scaled(double scale);
};

// Takes "--random-ids" out of a benchmark program's arguments: true when it was there.
bool takeRandomIdsArgument(int& argc, char** argv);

// Fills a fresh account under FENDREL_HOME with a large, reproducible history: products,
// SKUs, persons, stores, invoices and stock movements, written with bulk SQL in one
// transaction on the same columns the program writes.
class AccountGenerator {
public:
    explicit AccountGenerator(AccountGeneratorOptions options = {});

    // Logs the account in, creates its database and writes the rows. False on failure.
    bool generate();

    const QList<qint64>& simpleProducts() const { return simpleProducts_; }
    const QList<qint64>& advancedProducts() const { return advancedProducts_; }

private:
    AccountGeneratorOptions options_;
    QList<qint64> simpleProducts_;
    QList<qint64> advancedProducts_;
};
