#pragma once
// Which case records of a single-occupancy calculation its verdict is judged on, and whether
// they meet every condition. One rule for every list of records: the chimney head's own and
// each copy an optimisation keeps of a size it tried, so that the size the table marks as met
// is the size whose verdict reads "erfüllt".
//
// With a secondary-air device in the make-up a load is judged on its run with the device
// where the device opened in it, else (the device stayed shut there) on the run without it.
// The full load (or, without a full-load record, the first record), the part load and the
// run of the largest draught of each load are judged; runs of a code made twice count by
// their last record.

#include <vector>

class CErgebnis;

class CJudgedRecords {
public:
    // The records in the order of the runs (null entries allowed); device: the make-up has a
    // secondary-air device.
    CJudgedRecords(std::vector<const CErgebnis *> records, bool device)
        : m_records(std::move(records)), m_device(device) {}
    // Any list of owning pointers to records (the head's array, an optimisation's copies).
    template <class List> static CJudgedRecords Of(const List &list, bool device) {
        std::vector<const CErgebnis *> records;
        for (const auto &record : list)
            records.push_back(record.get());
        return CJudgedRecords(std::move(records), device);
    }

    // Index of the last record with exactly that case code; -1 when none.
    int Find(int code) const;
    // The record on which the verdicts of a run are judged, for a code without the
    // secondary-air bit (a load, with or without the largest-draught bit): with a device its
    // run with the device where it opened, else the run without it; -1 when neither was made.
    int JudgedIndex(int code) const;
    // Whether the record at the index is the one its run is judged on.
    bool IsJudged(int index) const;
    // The run of the largest draught handed to the record at the index (no such run itself):
    // for the record a verdict is judged on, the one judged for its load; -1 when none.
    int LargestDraughtOf(int index) const;
    // The records the verdict is judged on, each once: full load (the first record when there
    // is no full-load record), part load, then the largest draught of full and part load.
    std::vector<int> VerdictIndices() const;
    // Every record of VerdictIndices meets every condition; false without records.
    bool AllMet() const;
    // The first record of VerdictIndices that fails; -1 when all are met (or none exists).
    int FirstUnmet() const;

private:
    const CErgebnis *At(int index) const;
    std::vector<const CErgebnis *> m_records;
    bool m_device;
};
