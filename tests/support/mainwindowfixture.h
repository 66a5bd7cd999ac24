// A main window whose settings file lies in a folder of its own, with GState fresh before and
// after each test.
#pragma once

#include "countdown/formmaintimer.h"
#include "support/freshglobals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override { window.reset(); }
    TFormMainTimer &create()
    {
        window = std::make_unique<TFormMainTimer>();
        FormMainTimer = window.get();
        return *window;
    }

    QTemporaryDir folder;
    FreshGlobals globals { folder.path().toStdString() };
    std::unique_ptr<TFormMainTimer> window;
};
