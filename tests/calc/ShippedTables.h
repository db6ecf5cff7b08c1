#pragma once
// The shipped tables open and the fuels of natural gas and oil loaded, as the program has them,
// in a program folder of the test's own.

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "../../bench/BenchProject.h"
#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "calc/CInputCheck.h"
#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "components/CSchorn.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/ModelPages.h"
#include "support/ShippedData.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

namespace orvtest {

struct ShippedTables {
    ShippedTables() {
        theDatenbank.OpenAll();
        theDatenbank.BRST->LoadFuelTable(0);
    }
    ~ShippedTables() { theDatenbank.CloseAll(); }
    ShippedDataFolder folder;
    DocumentTestEnv env;
};

// An example project of examples/ opened with a fresh copy of the shipped tables, as a user
// gets it; the view records the pages the input check leads to.
struct OpenedExample {
    explicit OpenedExample(const char *file) {
        theDatenbank.OpenAll();
        opened = doc.OnOpenDocument((std::filesystem::path(ORV_SOURCE_DIR) / "examples" / file).c_str());
        doc.AddView(&view);
    }
    ~OpenedExample() {
        doc.RemoveView(&view);
        theDatenbank.CloseAll();
    }
    // The page the input check leads to, if any.
    int Page() const { return view.commands.empty() ? 0 : view.commands.back(); }
    ShippedDataFolder folder;
    DocumentTestEnv env;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
    CRecordingView view;
    bool opened = false;
};

// Checks and calculates as the calculate command does; false where the check refuses.
inline bool CheckAndCalculate(COrvalinDoc &doc) {
    if (!CInputCheck::CheckInputs(doc))
        return false;
    if (doc.IsMehrfach()) {
        CMultiCalculation(doc).CalculateMulti();
    } else {
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
    }
    return doc.IsCalculated();
}

// The benchmark's shared chimney of three gas boilers on the shipped tables, with the answers
// that start an optimisation from 0.5 m down through the shipped sizes.
struct MultiOptimisationProject {
    MultiOptimisationProject() {
        dialogs.optiAnswer = true;
        dialogs.optiD = 0.5;
        orvbench::BuildUserMultiProject(doc, 3);
    }
    ShippedTables tables;
    RecordingDocumentDialogs dialogs;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

// The shipped single example made a shared chimney of two: its new top section entered as the
// one below it, the sections and the rooms of the occupancies as the user would confirm them.
inline void EnterNewTopSection(COrvalinDoc &doc) {
    CSchorn &top = *doc.Schorn().GetAt(0);
    const int topId = top.GetId1();
    top.CopyFrom(*doc.Schorn().GetAt(1));
    top.SetId(topId, 0);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        doc.Schorn().GetAt(i)->SetOwnerStatus(VRQ_OK);
    for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
        doc.AufRaumMF().GetAt(i)->SetOwnerStatus(VRQ_OK);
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
