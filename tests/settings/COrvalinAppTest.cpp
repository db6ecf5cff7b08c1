#include <gtest/gtest.h>

#include "platform/mfc/CObject.h"
#include "settings/COrvalinApp.h"
#include "support/TestDocInfo.h"
#include "support/TestSupport.h"

namespace {

using orvtest::TempDir;
using orvtest::WriteText;

TEST(COrvalinAppTest, ProfileFunctionsReadAndWriteTheSettingsFile) {
    TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    EXPECT_EQ(theApp.GetProfileInt("Global", "Tuev", 1), 1);
    EXPECT_EQ(theApp.GetProfileString("Datenbank", "Pfad", "x"), "x");
    ASSERT_TRUE(theApp.WriteProfileString("Global", "MaxDistance", ".3"));
    ASSERT_TRUE(theApp.WriteProfileInt("Global", "Tuev", 0));
    EXPECT_EQ(theApp.GetProfileString("GLOBAL", "maxdistance", ""), ".3");
    EXPECT_EQ(theApp.GetProfileInt("Global", "Tuev", 1), 0);
    // a change made by another program is seen on the next read
    WriteText(dir.path() / "orvalin.ini", "[Global]\r\nTuev=5\r\n");
    EXPECT_EQ(theApp.GetProfileInt("Global", "Tuev", 1), 5);
}

TEST(COrvalinAppTest, ReadIniAcceptsADecimalCommaAndReportsMissingKeys) {
    TempDir dir;
    WriteText(dir.path() / "innentab.ini", "[Werte]\r\nA=1,25\r\nB=2.5\r\nN=42 Stück\r\nT=Text\r\n");
    CString file = dir.file("innentab.ini");
    double d = 0;
    EXPECT_TRUE(COrvalinApp::ReadIniDouble("Werte", "A", &d, file, 9));
    EXPECT_DOUBLE_EQ(d, 1.25);
    EXPECT_TRUE(COrvalinApp::ReadIniDouble("werte", "b", &d, file, 9));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_FALSE(COrvalinApp::ReadIniDouble("Werte", "C", &d, file, 9));
    EXPECT_DOUBLE_EQ(d, 9);
    int n = 0;
    EXPECT_TRUE(COrvalinApp::ReadIniInt("Werte", "N", &n, file, 1));
    EXPECT_EQ(n, 42);
    CString t;
    EXPECT_TRUE(COrvalinApp::ReadIniString("Werte", "T", t, file, "d"));
    EXPECT_EQ(t, "Text");
    // a file written on Windows is found by its name in another case
    EXPECT_TRUE(COrvalinApp::ReadIniString("Werte", "T", t, dir.file("INNENTAB.INI"), "d"));
}

class CTestDoc : public orvtest::CTestDocInfoBase {
public:
    explicit CTestDoc(bool multi) : m_multi(multi) {}
    bool IsMultiOccupancy() const override { return m_multi; }
    bool m_multi;
};

TEST(COrvalinAppTest, QueriesGoToTheCurrentDocument) {
    EXPECT_FALSE(theApp.QueryDocInfo(2));  // no document: 0
    CTestDoc single(false), multi(true);
    theApp.RegisterDocument(&single);
    theApp.RegisterDocument(&multi);
    EXPECT_EQ(theApp.QueryDocInfo(2).AsInt(), 1);  // the last created
    theApp.SetActiveDocument(&single);
    EXPECT_EQ(theApp.QueryDocInfo(2).AsInt(), 0);
    {
        // while a document is read, it answers, whatever view is active
        COrvalinApp::CCurrentDocScope scope(theApp, &multi);
        EXPECT_EQ(theApp.QueryDocInfo(2).AsInt(), 1);
    }
    EXPECT_EQ(theApp.QueryDocInfo(2).AsInt(), 0);
    double v = 3.5;
    theApp.QueryDocInfo(75, 1, &v);
    ASSERT_NE(theApp.QueryDocInfo(73, 1).AsDoublePtr(), nullptr);
    EXPECT_DOUBLE_EQ(*theApp.QueryDocInfo(73, 1).AsDoublePtr(), 3.5);
    EXPECT_FALSE(theApp.QueryDocInfo(999));
    theApp.UnregisterDocument(&single);
    theApp.UnregisterDocument(&multi);
    EXPECT_EQ(theApp.GetCurrentDocument(), nullptr);
}

}  // namespace

TEST(COrvalinAppTest, SettingsQueriesOfTheDocument) {
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    CTestDoc single(false), multi(true);
    COrvalinApp::CCurrentDocScope scope(theApp, &multi);
    EXPECT_EQ(theApp.QueryDocInfo(DI_WDW_SCHICHTEN).AsInt(), 1);
    EXPECT_EQ(theApp.QueryDocInfo(DI_DIN_KORREKTUR).AsInt(), 1);
    EXPECT_EQ(theApp.QueryDocInfo(DI_KONDENSAT).AsInt(), 0);
    EXPECT_DOUBLE_EQ(*theApp.QueryDocInfo(DI_MAX_DISTANCE).AsDoublePtr(), 0.3);
    theApp.WriteProfileString("Global", "MaxDistance", ".25");
    theApp.WriteProfileString("Gaskonstante", "R", "1");
    EXPECT_DOUBLE_EQ(*theApp.QueryDocInfo(DI_MAX_DISTANCE).AsDoublePtr(), 0.25);
    EXPECT_EQ(theApp.QueryDocInfo(DI_GASKONSTANTE).AsInt(), 1);
    COrvalinApp::CCurrentDocScope inner(theApp, &single);
    EXPECT_DOUBLE_EQ(*theApp.QueryDocInfo(DI_MAX_DISTANCE).AsDoublePtr(), 0.4);
    EXPECT_DOUBLE_EQ(*theApp.QueryDocInfo(DI_ZUL_EXPONENT).AsDoublePtr(), 1.5);
}
