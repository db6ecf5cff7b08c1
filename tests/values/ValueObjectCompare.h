#pragma once
// Compares two number value objects in everything a user or a file could tell apart: the
// value and the number shown (bit for bit), every attribute, the limits, the flags and the
// input history.

#include <gtest/gtest.h>

#include <cstring>

#include "values/CWDouble.h"

namespace orvtest {

inline testing::AssertionResult SameValueObject(const CWDouble &a, const CWDouble &b) {
    auto bitsDiffer = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) != 0; };
    if (bitsDiffer(a.GetValue(), b.GetValue()))
        return testing::AssertionFailure() << "value " << a.GetValue() << " / " << b.GetValue();
    if (bitsDiffer(a.GetDisplayValue(), b.GetDisplayValue()))
        return testing::AssertionFailure() << "display value";
    if (bitsDiffer(a.GetMin(), b.GetMin()) || bitsDiffer(a.GetMax(), b.GetMax()))
        return testing::AssertionFailure() << "limits";
    const int attributesA[] = {
        a.GetControlId(), a.GetHelpId(),      a.GetStatusTextId(), a.GetActionBits(),   a.GetInputKind(),
        a.GetState(),     a.GetUnitLabelId(), a.GetShownUnit(),    a.GetStoredUnit(),   a.GetRangeMessageId(),
        a.GetFlags(),     a.IsEnabled(),      a.IsModified(),      a.GetHistoryIndex(), a.HasHistory()};
    const int attributesB[] = {
        b.GetControlId(), b.GetHelpId(),      b.GetStatusTextId(), b.GetActionBits(),   b.GetInputKind(),
        b.GetState(),     b.GetUnitLabelId(), b.GetShownUnit(),    b.GetStoredUnit(),   b.GetRangeMessageId(),
        b.GetFlags(),     b.IsEnabled(),      b.IsModified(),      b.GetHistoryIndex(), b.HasHistory()};
    for (size_t i = 0; i < std::size(attributesA); ++i)
        if (attributesA[i] != attributesB[i])
            return testing::AssertionFailure()
                   << "attribute " << i << ": " << attributesA[i] << " / " << attributesB[i];
    for (int i = 0; i < CWerte::kMaxUndoSize; ++i)
        if (a.GetHistoryEntry(i) != b.GetHistoryEntry(i))
            return testing::AssertionFailure() << "history entry " << i;
    return testing::AssertionSuccess();
}

} // namespace orvtest
