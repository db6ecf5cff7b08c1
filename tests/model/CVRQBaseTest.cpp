/*
 * Checks the base behaviour that value owners inherit, using a small owner with one pressure and
 * one count. A chosen unit travels from the owner into the settings text, and the next owner's
 * constructor reads it back, so the settings text must be in place before an owner is built. Limit
 * checks run over both values and leave their outcome in the owner's status.
 */
#include <gtest/gtest.h>

#include "model/CVRQBase.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/ValueTestGuards.h"

namespace {

// A small owner: a pressure in Pa shown in a remembered unit, and a count.
class CTestOwner : public CVRQBase {
public:
    CTestOwner() {
        // The unit is read while the object is still under construction, so virtual calls reach
        // this class's own overrides, not those of a class derived from it. The limits are 0 to 2.
        m_Druck.DefineValue(1101, 0, 0, WA_EINHEIT, WE_ZAHL, ReadUnit(1101, "768 # 0x0300"), EH_PA, 0,
                            WS_EINGABE, 148, 0, 2, 0);
        m_Anzahl.DefineValue(1102, 0, 0, 0, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 148, 1, 4, 0);
    }
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    // Keeps bare pointers to the owner's own members, valid only as long as the owner lives.
    void OnUnitChanged(CWerte *v) override { changed.push_back(v); }
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "Nebenluft"; }
    int CheckLimits(CString *messages, CIdList *ids) override {
        // The result counts the values out of range, and any count above zero marks the owner as
        // faulty.
        int errors = CheckValues({&m_Druck, &m_Anzahl}, messages, ids);
        SetOwnerStatus(errors ? VRQ_FEHLER : VRQ_OK);
        return errors;
    }

    CWDouble m_Druck;
    CWShort m_Anzahl;
    std::vector<CWerte *> changed;
};

class CVRQBaseTest : public testing::Test {
protected:
    orvtest::ScopedValueGlobals globals;
};

TEST_F(CVRQBaseTest, ChosenUnitIsWrittenToTheSettingsAndReadByTheNextOwner) {
    orvtest::ScopedSettingsText ini("[Global]\r\n");
    CTestOwner owner;
    EXPECT_EQ(owner.m_Druck.GetShownUnit(), EH_PA);
    owner.ApplyUnitChoice(owner.m_Druck, EH_MBAR);
    EXPECT_EQ(owner.m_Druck.GetShownUnit(), EH_MBAR);
    ASSERT_EQ(owner.changed.size(), 1u);
    EXPECT_EQ(owner.changed[0], &owner.m_Druck);
    // The key is the value's id in hexadecimal: 1101 = 0x044D. The unit code stands in decimal,
    // with its hexadecimal form as a note after the #.
    EXPECT_NE(orvtest::ReadText(ini.path()).find("[Nebenluft]\r\n0x044D=769 # 0x0301\r\n"),
              std::string::npos);

    CTestOwner next;
    EXPECT_EQ(next.m_Druck.GetShownUnit(), EH_MBAR);
}

TEST_F(CVRQBaseTest, UnitEntriesThatAreNoUnitOfTheFieldFallBackToTheDefault) {
    struct Case {
        const char *entry;
        unsigned short unit;
    };
    const Case cases[] = {
        {"770", EH_AT}, // without the note
        {" 773 # 0x0305", EH_TORR},
        {"abc", EH_PA}, // broken
        {"", EH_PA},
        {"512 # 0x0200", EH_PA}, // another group
        {"774 # 0x0306", EH_PA}, // beyond the group
        {"66304", EH_PA},        // 0x10300 does not fit a unit code
        {"-768", EH_PA},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        orvtest::ScopedSettingsText ini(std::string("[Nebenluft]\r\n0x044D=") + c.entry + "\r\n");
        CTestOwner owner;
        EXPECT_EQ(owner.m_Druck.GetShownUnit(), c.unit);
        EXPECT_EQ(owner.ReadUnit(0x044D, "768 # 0x0300"), c.unit);
    }
    orvtest::ScopedSettingsText ini("[Global]\r\n");
    EXPECT_EQ(CVRQBase::ReadUnit("Nebenluft", 0x044D, "769 # 0x0301"), EH_MBAR); // missing: the default
    // The default text is parsed as well, and one without a number yields 0.
    EXPECT_EQ(CVRQBase::ReadUnit("Nebenluft", 0x044D, "x"), 0);
    EXPECT_EQ(CVRQBase::FormatUnitEntry(EH_PA), "768 # 0x0300");
}

TEST_F(CVRQBaseTest, CheckLimitsGathersAllMessagesIntoOneText) {
    CTestOwner owner;
    // 5 exceeds the limit of 2 and 7 the limit of 4, so both values report.
    owner.m_Druck.SetValue(5);
    owner.m_Anzahl.SetValue(7);
    CString text = "old";
    CIdList ids;
    EXPECT_EQ(owner.CheckLimits(&text, &ids), 2);
    // The earlier content "old" is replaced, not appended to. The count has no unit, which leaves
    // a blank before its line end.
    EXPECT_EQ(text, "notwendiger Förderdruck Zuluft: Wert von 0.0 bis 2.0 Pa\r\n"
                    "notwendiger Förderdruck Zuluft: Wert von 1.0 bis 4.0 \r\n");
    EXPECT_EQ(ids, (CIdList{1101, 1102}));
    EXPECT_EQ(owner.GetOwnerStatus(), VRQ_FEHLER);

    owner.m_Anzahl.SetValue(3);
    // Both outputs may be null; the pressure of 5 is still counted.
    EXPECT_EQ(owner.CheckLimits(nullptr, nullptr), 1);
    owner.m_Druck.SetValue(1);
    EXPECT_EQ(owner.CheckLimits(&text, nullptr), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(owner.GetOwnerStatus(), VRQ_OK);
}

TEST_F(CVRQBaseTest, DefaultsAndQuotes) {
    CTestOwner owner;
    int cookie = 0;
    CString label, value, unit, out = "x";
    EXPECT_EQ(owner.GetValueLines(cookie, label, value, unit, 0, 0), 0);
    EXPECT_EQ(&owner.GetValueText(out, 1101), &out);
    EXPECT_EQ(out, "");
    // No limit check has run yet on this owner.
    EXPECT_EQ(owner.GetOwnerStatus(), VRQ_UNGEPRUEFT);

    EXPECT_EQ(QuotesToApostrophes("Haus \"Am Berg\" 2"), "Haus 'Am Berg' 2");
    EXPECT_EQ(QuotesToApostrophes("ohne"), "ohne");
}

} // namespace
