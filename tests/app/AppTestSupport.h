#pragma once
// The setting of the project-window tests: a program folder with the shipped tables and its
// own settings, the drawable sketch symbols, recorded message boxes, a temporary folder for
// the calculation snapshot, and the pictures kept as artefacts.

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "app/CQtResultWindows.h"
#include "platform/ui/UiHooks.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "sketch/SketchState.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "uilib/COrvPage.h"
#include "values/CDatenbank.h"
#include "values/ValueTestGuards.h"

namespace apptest {

// TMPDIR of one test in a fresh folder, so the calculation snapshot is the test's own.
class TempFolderEnv {
public:
    TempFolderEnv() {
        if (const char *old = std::getenv("TMPDIR")) {
            m_had = true;
            m_old = old;
        }
        ::setenv("TMPDIR", m_dir.path().c_str(), 1);
    }
    ~TempFolderEnv() {
        if (m_had)
            ::setenv("TMPDIR", m_old.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    orvtest::TempDir m_dir;
    bool m_had = false;
    std::string m_old;
};

class AppEnv {
public:
    // (the heat-generator database's liability text accepted: it is asked on the appliance's page)
    explicit AppEnv(const std::string &ini = "[Global]\r\nInfo=0\r\n[WRZ]\r\nHaftung=1\r\n")
        : m_ini(ini), m_data(&m_ini) {
        orvtest::EnsureQtApp();
        CNavSymbol::RegisterFactory();
        RegisterNavPicture();
        theDatenbank.OpenAll();
        RegisterResultWindows();
    }
    ~AppEnv() {
        SetResultWindows(nullptr);
        SetViewPages(nullptr);
        theDatenbank.CloseAll();
        CNavigate::SetFactory(nullptr);
        orvui::NavPictureFactory() = nullptr;
        orvui::NavSelectorFunction() = nullptr;
        orvui::NavPictureRootFunction() = nullptr;
        SketchState.pDoc = nullptr;
        theApp.SetActiveDocument(nullptr);
    }
    AppEnv(const AppEnv &) = delete;
    AppEnv &operator=(const AppEnv &) = delete;

    CRecordingUiHooks ui;

private:
    std::string m_ini;
    orvtest::ShippedDataFolder m_data;
    orvtest::ScopedValueGlobals m_globals;
    TempFolderEnv m_tmp;
    CScopedUiHooks m_hooks{&ui};
};

// Lets posted messages and repaints run.
inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents();
}

inline void Keep(QWidget &w, const char *name) {
    w.grab().save(QString::fromStdString((orvtest::ArtifactDir() / name).string()));
}

} // namespace apptest
