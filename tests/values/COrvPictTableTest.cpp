// Pictures: the stored bytes come back unchanged.

#include <gtest/gtest.h>

#include "values/COrvPictTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

TEST(COrvPictTable, MetafileBytesComeBackUnchanged) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    auto &p = *db.ORVPICT;
    std::string emf;
    for (int i = 0; i < 2000; ++i)
        emf.push_back(static_cast<char>(i * 7)); // every byte value, 0x1A and NUL included
    p.Data().appendBlank();
    p.PICID.assignLong(42);
    ASSERT_EQ(p.PICTURE.memoAssign(emf), r4success);
    ASSERT_EQ(p.Data().flush(), r4success);
    EXPECT_EQ(p.LoadMetafile(42), emf);
    EXPECT_EQ(p.LoadMetafile(43), "");
}
