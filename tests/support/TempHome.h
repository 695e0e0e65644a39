#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Points FENDREL_HOME at a fresh folder for one test and removes it afterwards,
// so no test ever touches a real user's data.
class TempHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString home() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};
