#pragma once
// Shared pieces of the document tests: the settings, program-wide values and UI hooks of one
// test, and a view that records what its document tells it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "appliances/CWaerme.h"
#include "document/COrvalinDoc.h"
#include "document/IDocumentView.h"
#include "model/CAufBauE.h"
#include "model/ModelPages.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "values/ValueTestGuards.h"

namespace orvtest {

class CRecordingView : public IDocumentView {
public:
    void OnDocumentUpdate(CVRQDoc *, int hint) override { hints.push_back(hint); }
    bool PostCommand(int id) override {
        commands.push_back(id);
        return true;
    }
    void ClosePages(int takeOver, int code) override { closes.push_back({takeOver, code}); }
    std::vector<int> hints;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> closes;
};

// Settings, program-wide values and silent UI of one document test.
class DocumentTestEnv {
public:
    explicit DocumentTestEnv(const std::string &ini = "[Global]\r\n") : settings(ini), savedTuev(g_Tuev) {}
    ~DocumentTestEnv() { g_Tuev = savedTuev; }
    DocumentTestEnv(const DocumentTestEnv &) = delete;
    DocumentTestEnv &operator=(const DocumentTestEnv &) = delete;

    ScopedValueGlobals globals;
    ScopedSettingsText settings;
    CRecordingUiHooks ui;
    CScopedUiHooks uiScope{&ui};
    int savedTuev;
};

// The single-occupancy structure of a small make-up, every object marked complete and each
// chimney section given a shaft length.
inline void BuildCompleteSingleProject(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    a.m_AnzWrz.SetValue(0);
    a.m_AbsVerb.SetValue(0);
    a.m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    a.SetOwnerStatus(VRQ_OK);
    a.GetGrunddaten().SetOwnerStatus(VRQ_OK);
    doc.AufRaum().SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        doc.Waerme().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        doc.Verb().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn &s = *doc.Schorn().GetAt(i);
        s.SetOwnerStatus(VRQ_OK);
        s.m_LSchacht.SetValue(0.5);
    }
}

// A chimney section with a position, a group and a checked status.
inline CSchorn &AddSchorn(COrvalinDoc &doc, int id1, int id2, int gruppe, double dh) {
    auto s = std::make_unique<CSchorn>();
    s->SetId(id1, id2);
    s->SetGruppe(gruppe);
    s->m_Dh.SetValue(dh);
    s->m_L.SetValue(1.0 + id1);
    s->SetOwnerStatus(VRQ_OK);
    CSchorn &ref = *s;
    doc.Schorn().Add(std::move(s));
    return ref;
}

// A boiler that needs 20 Pa of draught and tolerates no more than 20 Pa of it at either load.
inline void TolerateOnly20PaOfDraught(CWaerme &w) {
    w.m_Pw.SetValue(20.0);
    w.m_PuMaxFlag.SetValue(1);
    w.m_PuMax.SetValue(20.0);
    w.m_PuMax_TL.SetValue(20.0);
}

// A chimney section made a liner (its wall `liner` thick) free in a round shaft of 0.20 m,
// the shaft's wall 0.1 m of R = 0.2 m2K/W.
inline void PutIntoRoundShaft(CSchorn &s, double liner) {
    s.m_Bauart = 1;
    s.m_QFormSchacht.SetValue(0);
    s.m_DhSchacht.SetValue(0.20);
    s.m_SchachtFrei = 1;
    s.m_DickeInnen.SetValue(liner);
    SCHICHT &shaft = s.m_Wand.m_Schicht[4];
    shaft.m_Name.SetValue("Schacht");
    shaft.m_Dicke.SetValue(0.1);
    shaft.m_Wdw.SetValue(0.2);
    shaft.m_nTempAbh = 0;
    shaft.m_nWlzRechnen = 0;
    shaft.m_nInUse = 1;
}

// A project file of examples/.
inline std::string ExampleFile(const char *name) {
    return (std::filesystem::path(ORV_SOURCE_DIR) / "examples" / name).string();
}

// The make-up as its pages ("Aufbau Feuerungsanlage") take it over, with one change.
inline void TakeMakeUp(COrvalinDoc &doc, const std::function<void(CAufBauE &)> &edit) {
    CPageList pages;
    doc.AufBauE().CreatePages(&pages, nullptr);
    auto *page = dynamic_cast<CAufbauPage *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    edit(*page->GetAufBauE());
    doc.AufBauE().ApplyDialog(&pages, nullptr);
}

} // namespace orvtest
