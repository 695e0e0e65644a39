#pragma once

#include <QApplication>

#include <functional>

#include "AccountBench.h"
#include "data/product/Inventory.h"
#include "kit/AppFonts.h"

// The main of a benchmark of pages: an offscreen application with the shipped fonts, one
// generated account with its stock table, the registered benchmarks, then the ratios.
inline int runPageBench(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios)
{
    return runAccountBench<QApplication>(argc, argv, {.prepare =
                                                          [] {
                                                              AppFonts::install();
                                                              // The generated account has movements but no stock table yet.
                                                              Inventory::updateAllInventory();
                                                              return true;
                                                          },
                                                      .ratios = ratios});
}
