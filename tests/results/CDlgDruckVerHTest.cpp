// The pressure ratios per operating state on a three-appliance project.
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "ResultsTestSupport.h"
#include "calc/CMultiCalculation.h"
#include "calc/CalcCommand.h"
#include "model/CAusgabeZeile.h"
#include "model/CRechnen.h"
#include "platform/qt/MessageRouter.h"
#include "results/CDlgDruckVerH.h"
#include "support/InternalValuesText.h"
#include "support/ShippedData.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

// The example with states as a calculation leaves them: all at full load 0, all at minimum
// load 1, each alone at full load 2..4, each alone at minimum load 5..7 (the last stored).
struct Project {
    DocumentTestEnv env;
    bool app = (EnsureQtApp(), true);
    COrvalinDoc doc;
    CRecordingView view;
    Project() {
        const std::string path =
            std::string(ORV_SOURCE_DIR) + "/examples/Mehrfachbelegung-3-Feuerstaetten.ov3";
        EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
        doc.AddView(&view);
        const int fall[4] = {0, 1, 4, 7};
        std::copy(std::begin(fall), std::end(fall), doc.MFFall());
        for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
            CWaerme *w = doc.Waerme().GetAt(i);
            const int position = w->GetId1(); // the array holds 3.1, 2.1, 1.1
            w->m_Teillast.SetValue(position != 2 ? 1 : 0);
            auto &records = w->GetFaelle(0);
            records.DeleteAllObjects(); // the shipped example comes calculated
            for (int k = 0; k < 8; ++k) {
                auto r = std::make_unique<CRechnen>();
                const bool alone = k >= 2;
                r->m_nFlag = !alone || (k - 2) % 3 == i ? 1 : 0;
                r->m_dDruck1 = position == 3 ? -3.0 : (k == 3 && position == 2 ? 0.0 : 4.0);
                records.Add(std::move(r));
            }
        }
        doc.SetBerechnet(true);
        doc.SetModifiedFlag(false);
        doc.SetBerechnet(true);
    }
    ~Project() { doc.RemoveView(&view); }
};

std::vector<std::vector<std::string>> Rows(const QTreeWidget *list) {
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        std::vector<std::string> row;
        for (int c = 0; c < 4; ++c)
            row.push_back(list->topLevelItem(i)->text(c).toStdString());
        out.push_back(row);
    }
    return out;
}

} // namespace

TEST(CDlgDruckVerH, StatesOfTheDocumentAndTheirRows) {
    Project p;
    CDlgDruckVerH dlg;
    dlg.m_pDoc = &p.doc;
    dlg.show();
    const std::pair<const char *, int> expected[] = {
        {"Alle Feuerstätten bei max. Leistung", 0}, {"Alle Feuerstätten bei min. Leistung", 1},
        {"Feuerstätte 3.1 bei max. Leistung", 2},   {"Feuerstätte 2.1 bei max. Leistung", 3},
        {"Feuerstätte 1.1 bei max. Leistung", 4},   {"Feuerstätte 3.1 bei min. Leistung", 5},
        {"Feuerstätte 1.1 bei min. Leistung", 7},
    };
    ASSERT_EQ(dlg.m_pCombo->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(dlg.m_pCombo->itemText(i).toStdString(), expected[i].first);
        EXPECT_EQ(dlg.m_pCombo->itemData(i).toInt(), expected[i].second) << i;
    }
    // all at full load: rows from the last heat generator to the first
    EXPECT_EQ(Rows(dlg.m_pList), (std::vector<std::vector<std::string>>{{"1.1", "Unterdruck", "ja", "nein"},
                                                                        {"2.1", "Unterdruck", "ja", "nein"},
                                                                        {"3.1", "Überdruck", "ja", "nein"}}));
    // 2.1 alone at full load, its pressure exactly 0
    dlg.m_pCombo->setCurrentIndex(3);
    EXPECT_EQ(Rows(dlg.m_pList),
              (std::vector<std::vector<std::string>>{{"1.1", "Unterdruck", "nein", "nein"},
                                                     {"2.1", "Unterdruck", "ja", "nein"},
                                                     {"3.1", "Überdruck", "nein", "nein"}}));
    SavePicture(dlg, "CDlgDruckVerH");
}

TEST(CDlgDruckVerH, OkAloneChangesNothing) {
    Project p;
    OnNextModalWindow<CDlgDruckVerH>(
        [](CDlgDruckVerH *dlg) { static_cast<QPushButton *>(GetDlgItem(dlg, 1))->click(); });
    EXPECT_FALSE(RunDruckVerHCommand(nullptr, p.doc));
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_TRUE(p.view.commands.empty());
}

TEST(CDlgDruckVerH, ShutOffForAllThenRecalculation) {
    Project p;
    OnNextModalWindow<CDlgDruckVerH>(
        [](CDlgDruckVerH *dlg) { static_cast<QPushButton *>(GetDlgItem(dlg, 1708))->click(); });
    EXPECT_TRUE(RunDruckVerHCommand(nullptr, p.doc));
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_EQ(p.view.commands, std::vector<int>{40005});
    const CDruckVerHInput in = CDlgDruckVerH::GatherInput(p.doc);
    ASSERT_EQ(in.wrz.size(), 3u);
    for (const CDruckVerHWrz &w : in.wrz)
        EXPECT_TRUE(w.shutOff) << w.pairFirst << "." << w.pairSecond;
    // switched off with a shut-off device: no pressure shown
    EXPECT_EQ(CDruckVerH::Rows(in, 3)[0].pressure, "-");
}

namespace {

// The case indices in which the heat generator i alone was in operation, by the records the
// calculation wrote: a full-load one comes first, a minimum-load one last.
std::vector<int> AloneAt(COrvalinDoc &doc, int i) {
    std::vector<int> out;
    const int cases = doc.Waerme().GetAt(i)->GetFaelle(0).GetSize();
    for (int k = 0; k < cases; ++k) {
        bool alone = true;
        for (int j = 0; j < doc.Waerme().GetSize(); ++j) {
            const CRechnen *r = doc.Waerme().GetAt(j)->GetFaelle(0).GetAtOrNull(k);
            alone = alone && r && (r->m_nFlag != 0) == (j == i);
        }
        if (alone)
            out.push_back(k);
    }
    return out;
}

// Every state the dialog offers shows the records of that state: in a single-appliance
// state that heat generator alone in operation, each row's pressure that of its record.
// The number of single-appliance states offered is given.
void ExpectStatesOfTheRecords(COrvalinDoc &doc, int singleStates) {
    CDlgDruckVerH dlg;
    dlg.m_pDoc = &doc;
    dlg.show();
    const int n = doc.Waerme().GetSize();
    int singles = 0;
    for (int e = 0; e < dlg.m_pCombo->count(); ++e) {
        const QString text = dlg.m_pCombo->itemText(e);
        SCOPED_TRACE(text.toStdString());
        dlg.m_pCombo->setCurrentIndex(e);
        const int index = dlg.m_pCombo->itemData(e).toInt();
        int alone = -1;
        for (int i = 0; i < n; ++i) {
            const CWaerme &w = *doc.Waerme().GetAt(i);
            const QString pair = QString("%1.%2 ").arg(w.GetId1()).arg(w.GetId2());
            if (text.contains(pair))
                alone = i;
        }
        if (alone >= 0) {
            ++singles;
            const std::vector<int> at = AloneAt(doc, alone);
            const bool full = text.contains(QString::fromUtf8("max. Leistung"));
            ASSERT_FALSE(at.empty());
            EXPECT_EQ(index, full ? at.front() : at.back());
        }
        const std::vector<std::vector<std::string>> rows = Rows(dlg.m_pList);
        ASSERT_EQ(rows.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const CWaerme &w = *doc.Waerme().GetAt(i);
            const std::vector<std::string> &row = rows[static_cast<size_t>(n - 1 - i)];
            ASSERT_EQ(row[0], std::to_string(w.GetId1()) + "." + std::to_string(w.GetId2()));
            const CRechnen *r = w.GetFaelle(0).GetAtOrNull(index);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(row[2], alone < 0 || alone == i ? "ja" : "nein") << row[0];
            EXPECT_EQ(row[1], r->m_dDruck1 >= 0.0 ? "Unterdruck" : "Überdruck") << row[0];
        }
    }
    EXPECT_EQ(singles, singleStates);
}

// The example before its first calculation, with the calculation of shared chimneys.
struct CalculatedExample {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    bool app = (EnsureQtApp(), theDatenbank.OpenAll(), true);
    COrvalinDoc doc;
    CalculatedExample() {
        CMultiCalculation::Install();
        EXPECT_TRUE(
            doc.OnOpenDocument((std::string(ORV_SOURCE_DIR) +
                                "/tests/data/document/Mehrfachbelegung-3-Feuerstaetten-unberechnet.ov3")
                                   .c_str()));
        EXPECT_FALSE(doc.IsCalculated());
    }
    ~CalculatedExample() {
        CCalcCommand::SetMultiDriver(nullptr);
        theDatenbank.CloseAll();
    }
};

std::vector<int> Indices(COrvalinDoc &doc) {
    return std::vector<int>(std::begin(doc.MFFall()), std::end(doc.MFFall()));
}

} // namespace

// The example calculated as the program calculates it, then read back from the bytes it is
// saved to: both show each operating state with the records the calculation wrote for it.
TEST(CDlgDruckVerH, EveryStateShowsTheRecordsTheCalculationWroteForIt) {
    CalculatedExample e;
    ASSERT_TRUE(CCalcCommand::OnCalculate(e.doc));
    ASSERT_TRUE(e.doc.IsCalculated());
    ASSERT_EQ(e.doc.Waerme().GetSize(), 3);
    {
        SCOPED_TRACE("calculated");
        ExpectStatesOfTheRecords(e.doc, 6);
    }
    COrvalinDoc read;
    read.LoadFromBytes(e.doc.StoreToBytes(), "Mehrfachbelegung.ov3");
    EXPECT_EQ(Indices(read), Indices(e.doc));
    {
        SCOPED_TRACE("read");
        ExpectStatesOfTheRecords(read, 6);
    }
}

// The make-up keeps the last heat generator from working alone at full load, and the first
// has no part load: the states that were calculated show their own records, the others are
// not offered.
TEST(CDlgDruckVerH, OnlyStatesCalculatedAloneAreOfferedEachWithItsRecords) {
    CalculatedExample e;
    COrvalinDoc &doc = e.doc;
    ASSERT_EQ(doc.Waerme().GetSize(), 3);
    CWaerme &last = *doc.Waerme().GetAt(2);
    doc.AufBauE().m_TabVollEinzel.At(last.GetId1() - 1, last.GetId2() - 1).SetValue(1); // "Aus"
    doc.Waerme().GetAt(0)->m_Teillast.SetValue(0);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    ASSERT_EQ(AloneAt(doc, 2).size(), 1u) << "the last one alone at minimum load only";
    // 3.1 and 2.1 alone at full load, 2.1 and 1.1 alone at minimum load
    ExpectStatesOfTheRecords(doc, 4);
}

// Undo brings back the operating states of the calculation it returns to, redo those of the
// later one: the dialog and the internal values read each calculation's records by its own
// indices.
TEST(CDlgDruckVerH, UndoAndRedoBringBackTheOperatingStatesOfTheirCalculation) {
    CalculatedExample e;
    COrvalinDoc &doc = e.doc;
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    const std::vector<int> first = Indices(doc);
    const std::string firstValues = orvtest::InternalValuesText(doc);
    // without part load the minimum-load states are not calculated: the states that remain
    // get other indices
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        doc.Waerme().GetAt(i)->m_Teillast.SetValue(0);
    doc.SetBerechnet(false);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    ASSERT_TRUE(doc.IsCalculated());
    const std::vector<int> second = Indices(doc);
    const std::string secondValues = orvtest::InternalValuesText(doc);
    ASSERT_NE(second, first);
    ASSERT_NE(secondValues, firstValues);
    ExpectStatesOfTheRecords(doc, 3);

    ASSERT_TRUE(doc.OnUndo());
    EXPECT_EQ(Indices(doc), first);
    EXPECT_EQ(orvtest::InternalValuesText(doc), firstValues);
    {
        SCOPED_TRACE("undone");
        ExpectStatesOfTheRecords(doc, 6);
    }
    ASSERT_TRUE(doc.OnRedo());
    EXPECT_EQ(Indices(doc), second);
    EXPECT_EQ(orvtest::InternalValuesText(doc), secondValues);
    {
        SCOPED_TRACE("redone");
        ExpectStatesOfTheRecords(doc, 3);
    }
}
