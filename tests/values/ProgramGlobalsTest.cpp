#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/mfc/CArchive.h"
#include "values/ProgramGlobals.h"
#include "values/ValueTestGuards.h"

namespace {

TEST(ProgramGlobalsTest, FileVersionFollowsTheArchiveBeingReadAndIsRestored) {
    EXPECT_EQ(g_DateiVersion, 118);
    CMemFile file;
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(97);
    {
        CDateiVersionScope scope(ar);
        EXPECT_EQ(g_DateiVersion, 97);
        {
            CDateiVersionScope inner(24);
            EXPECT_EQ(g_DateiVersion, 24);
        }
        EXPECT_EQ(g_DateiVersion, 97);
    }
    EXPECT_EQ(g_DateiVersion, 118);
    try {
        CDateiVersionScope scope(5);
        throw std::runtime_error("load failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(g_DateiVersion, 118);
}

TEST(ProgramGlobalsTest, StartValuesAndTheEnSetting) {
    EXPECT_EQ(g_BerechnungAktuell, 0);
    EXPECT_EQ(Grenzen, GRENZEN_STANDARD);
    EXPECT_EQ(g_QuelmarModus, 0);
    EXPECT_EQ(g_UnterdrueckeGeaendert, 0);
    {
        orvtest::ScopedSettingsText ini("[Global]\r\nEN13384A3=1\r\n");
        ReadEN13384A3();
        EXPECT_EQ(EN13384A3, 1);
    }
    orvtest::ScopedSettingsText ini("[Global]\r\n");
    ReadEN13384A3();
    EXPECT_EQ(EN13384A3, 0);
}

} // namespace
