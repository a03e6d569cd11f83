#pragma once

#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"

#include <QCoreApplication>
#include <QSettings>

namespace WidgetTest {

// Program options in a settings sandbox, read afresh by every test: start() sets up the
// feature switches the options ask, reset() tears the environment down and forgets what the
// test stored.
class OptionsFixture
{
public:
    OptionsFixture()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
        QCoreApplication::setApplicationName(QStringLiteral("WidgetOptionsTest"));
    }

    bool isValid() const { return m_sandbox.isValid(); }

    void start()
    {
        if (!Orvan::FeatureMan::FeatureManager::instance())
            Orvan::FeatureMan::FeatureManager::create();
    }

    Orvan::OrvanBase::AppEnv *options() const { return Orvan::OrvanBase::AppEnv::instance(); }

    void reset()
    {
        // Teardown writes the options back, so the store is emptied after it.
        TestSupport::SingletonTeardown::destroyAll();
        if (QSettings *user = Orvan::Util::Settings::userSettings())
            user->clear();
        TestSupport::SingletonTeardown::destroyAll();
    }

private:
    TestSupport::SettingsSandbox m_sandbox;
};

} // namespace WidgetTest
