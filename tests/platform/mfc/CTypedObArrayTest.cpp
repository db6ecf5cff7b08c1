// Owning arrays: an index outside the array is an error the caller sees, not a null.

#include <gtest/gtest.h>

#include <memory>

#include "platform/mfc/CArray.h"

namespace {

struct Item {
    int n = 0;
};

TEST(CTypedObArray, ABadIndexRaisesTheInvalidArgumentError) {
    CTypedObArray<Item> a;
    a.Add(std::make_unique<Item>(Item{1}));
    a.Add(std::make_unique<Item>(Item{2}));
    a.Add(std::make_unique<Item>(Item{3}));
    EXPECT_EQ(a.GetAt(2)->n, 3);
    EXPECT_EQ(a[0]->n, 1);
    for (int bad : {-1, 3, 1 << 30}) {
        EXPECT_THROW(a.GetAt(bad), CInvalidArgException) << bad;
        EXPECT_THROW(a[bad], CInvalidArgException) << bad;
        EXPECT_EQ(a.GetAtOrNull(bad), nullptr) << bad;
    }
    EXPECT_EQ(a.GetAtOrNull(1)->n, 2);
    a.DeleteAllObjects();
    EXPECT_THROW(a.GetAt(0), CInvalidArgException);
}

} // namespace
