// A copy of a calculated project, as the undo history, the shadow and the runs made on a copy
// keep it, holds every record of the components as the project holds it (the secondary-air
// device's own values and the head's among them), and its components read its own make-up: the
// copy calculates as the project does, and its run changes nothing of the project.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ShippedTables.h"
#include "appliances/CAufRaum.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "components/CWTauscher.h"
#include "model/CAusgabeZeile.h"
#include "model/CGrunddaten.h"
#include "platform/mfc/CFile.h"
#include "values/ProgramGlobals.h"

namespace document_copy {

// A component's record as the file holds it, written with the project it belongs to in scope.
template <class T> std::vector<uint8_t> Record(COrvalinDoc &doc, T &component) {
    const COrvalinDoc::CScope scope(doc);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    component.Serialize(ar);
    ar.Flush();
    return file.Detach();
}

// The printed proof of a project, row by row.
std::vector<std::string> Proof(COrvalinDoc &doc) {
    const COrvalinDoc::CScope scope(doc);
    CAusgabeListe lines;
    doc.BuildPrintLines(lines, 1);
    return orvtest::ListingRows(lines);
}

TEST(DocumentCopy, ACopyOfACalculatedProjectHoldsEveryRecordAndCalculatesAsTheProjectDoes) {
    struct Base {
        const char *name;
        const char *file;
        void (*setup)(COrvalinDoc &);
    };
    const Base bases[] = {
        {"Einzelbelegung", "Einzelbelegung-Gaskessel.ov1", nullptr},
        {"Nebenluftvorrichtung", "Einzelbelegung-Gaskessel.ov1", orvtest::WithDevice},
        {"Abgas-Abluft-Öffnung", "Einzelbelegung-Gaskessel.ov1", orvtest::WithOpening},
        {"Wärmetauscher", "Einzelbelegung-Gaskessel.ov1", orvtest::WithExchanger},
        {"Mehrfachbelegung", "Mehrfachbelegung-3-Feuerstaetten.ov3", nullptr},
    };
    orvtest::InstalledMultiCalculation installed;
    for (const Base &b : bases) {
        SCOPED_TRACE(b.name);
        orvtest::OpenedExample e(b.file);
        ASSERT_TRUE(e.opened);
        if (b.setup)
            b.setup(e.doc);
        // each appliance's own secondary-air record as the file may hold it
        for (const auto &w : e.doc.Waerme())
            w->GetNebenLuft().m_TLein.SetValue(12.5 + w->GetId1());
        // the project's own calculation kind and limits, not those of a new project
        e.doc.SetTuev(0);
        e.doc.SetGrenzen(GRENZEN_ERWEITERT);
        e.doc.SetBerechnet(false);
        e.doc.RederiveBeforeCalculation();
        ASSERT_TRUE(orvtest::CheckAndCalculate(e.doc));
        // a copy of a copy, as the undo history gives one back: the copy it came from is gone
        // before it runs
        COrvalinDoc copy;
        {
            COrvalinDoc between;
            between.CopyForRun(e.doc);
            copy.CopyForRun(between);
        }
        EXPECT_EQ(copy.GetTuev(), 0);
        EXPECT_EQ(copy.GetGrenzen(), GRENZEN_ERWEITERT);
        EXPECT_EQ(Record(copy, copy.AufBauE()), Record(e.doc, e.doc.AufBauE()));
        EXPECT_EQ(Record(copy, copy.AufRaum()), Record(e.doc, e.doc.AufRaum()));
        EXPECT_EQ(Record(copy, copy.NebenLuft()), Record(e.doc, e.doc.NebenLuft())) << "Nebenluftvorrichtung";
        EXPECT_EQ(Record(copy, copy.SKopf()), Record(e.doc, e.doc.SKopf())) << "Schornsteinkopf";
        EXPECT_EQ(Record(copy, copy.AbgasAbluft()), Record(e.doc, e.doc.AbgasAbluft()));
        EXPECT_EQ(Record(copy, copy.WTauscher()), Record(e.doc, e.doc.WTauscher()));
        ASSERT_EQ(copy.Waerme().GetSize(), e.doc.Waerme().GetSize());
        for (int i = 0; i < copy.Waerme().GetSize(); ++i)
            EXPECT_EQ(Record(copy, *copy.Waerme().GetAt(i)), Record(e.doc, *e.doc.Waerme().GetAt(i))) << i;
        ASSERT_EQ(copy.Verb().GetSize(), e.doc.Verb().GetSize());
        for (int i = 0; i < copy.Verb().GetSize(); ++i)
            EXPECT_EQ(Record(copy, *copy.Verb().GetAt(i)), Record(e.doc, *e.doc.Verb().GetAt(i))) << i;
        ASSERT_EQ(copy.Schorn().GetSize(), e.doc.Schorn().GetSize());
        for (int i = 0; i < copy.Schorn().GetSize(); ++i)
            EXPECT_EQ(Record(copy, *copy.Schorn().GetAt(i)), Record(e.doc, *e.doc.Schorn().GetAt(i))) << i;

        // calculated again, the copy gives the project's proof, and the project keeps its bytes;
        // the copy reads its own basic data, not the project's, which changes meanwhile
        const std::vector<uint8_t> project = e.doc.StoreToBytes();
        const std::vector<std::string> proof = Proof(e.doc);
        CWDouble &outside = e.doc.AufBauE().GetGrunddaten().m_dTl;
        const double kept = outside.GetValue();
        outside.SetValue(kept + 15.0);
        {
            const COrvalinDoc::CScope scope(copy);
            copy.SetBerechnet(false);
            copy.RederiveBeforeCalculation();
            ASSERT_TRUE(orvtest::CheckAndCalculate(copy));
        }
        outside.SetValue(kept);
        EXPECT_EQ(Proof(copy), proof);
        EXPECT_EQ(e.doc.StoreToBytes(), project);
    }
}

} // namespace document_copy
