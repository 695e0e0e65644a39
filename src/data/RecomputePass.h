#pragma once

#include <memory>

// The full recomputation of the derived totals of the selected fiscal year: invoice and
// return totals, per-store stock, person and fund totals. Each table is read once, in
// order, and the totals are computed in memory with exactly the results of the
// per-record operations (Buy_Sell::update, BackBuySell::update, the stock of
// Inventory::update after the table is emptied, Person::update, FundAcc::update), which
// stay the reference for single records. Only rows whose stored values differ are
// written, through DerivedWriter: in short transactions, and each only while it still
// holds what the pass read.
//
// Stock is rebuilt product by product, never emptied first: at whatever moment the pass
// stops, every product has either its rows as before or its recomputed ones, and the
// next flagged pass (Inventory::mustUpdate) finishes a rebuild that did not end.
class RecomputePass {
public:
    enum Step { Invoices = 1, Returns = 2, Stock = 4, Persons = 8, Funds = 16, Everything = 31 };

    // Reads what the steps need, derived rows before the documents they come from, so a
    // page that recomputes a row meanwhile is seen at write time. Persons are recomputed
    // deep: their invoices and returns first, so Persons brings Invoices and Returns in.
    explicit RecomputePass(int steps);
    ~RecomputePass();
    RecomputePass(const RecomputePass&) = delete;
    RecomputePass& operator=(const RecomputePass&) = delete;

    // Computes and writes the steps, in the order invoices, returns, stock, persons, funds.
    void run();

    // The full pass on the calling thread: unsaved lines erased, then every step.
    static void everything();
    // Whether a stock rebuild of the calling thread's account was started and did not end.
    static bool stockRebuildPending();

private:
    struct Data;
    std::unique_ptr<Data> d_;
};
