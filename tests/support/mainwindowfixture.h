// A main window whose settings file lies in a folder of its own, with GState fresh before and
// after each test.
#pragma once

#include "app/cmain.h"
#include "countdown/formmaintimer.h"
#include "settings/gstate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        GState = G_STRUCT_tag {};
        CMainObject = CMain(folder.path().toStdString());
    }
    void TearDown() override
    {
        window.reset();
        FormMainTimer = nullptr;
        CMainObject = CMain();
        GState = G_STRUCT_tag {};
    }
    TFormMainTimer &create()
    {
        window = std::make_unique<TFormMainTimer>();
        FormMainTimer = window.get();
        return *window;
    }

    QTemporaryDir folder;
    std::unique_ptr<TFormMainTimer> window;
};
