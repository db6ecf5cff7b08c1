#pragma once
// The page margins of a report form: the keys xOffset (left) and yOffset (top) of the form
// file's section [Layout], in 1/10000 cm, shown to the user in cm.

#include <cstdint>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/CString.h"

class CReportJob;

namespace orvprint {

// The bound of a form file for its writer and its readers alike.
constexpr uint64_t kMaxFormBytes = CIniFile::kMaxFileBytes;

struct CFormMargins {
    double top = 0.0; // cm
    double left = 0.0;
};

// The margins of the form file as the profile functions read them, from the user's copy of
// an installed program's form when there is one: a missing file or key reads 0, a negative
// number stays negative (so that the dialogs refuse it rather than show an absurdly large
// margin).
CFormMargins ReadFormMargins(const CString &formFile);

// Opens the form of the program (or the one the settings name) for the job, with the user's
// margins when his copy holds them. A copy that cannot be read is said, and the form prints
// with its own margins. False (the reason in error) when the form itself does not read.
bool OpenForm(CReportJob &job, const CString &formFile, CString *error = nullptr);

// A margin in cm as the form file keeps it: truncated to 1/10000 cm after the rounding error
// of the decimal input is taken out (0.57 cm gives 5700, 1.23456 cm gives 12345).
long MarginToFormUnits(double cm);

// The backup a save leaves beside the form file: its name without the last character
// ("orv1.LST" gives "orv1.LS").
CString FormBackupName(const CString &formFile);

// Writes the margins into the form file: the file is first copied to its backup, then the
// lines xOffset and yOffset of section [Layout] are replaced (keys of those names in other
// sections, comments and every other line stay as they are; a form without them is written
// back unchanged). The new form takes the old one's place whole. A form whose folder takes no
// file (an installed program) keeps the margins alone in the user's copy (PrintSupport.h), a
// section [Layout] with the two keys: the program's form, with every later fix of it, prints
// with them. False when the backup or the form cannot be read or written anywhere; the form
// then keeps its content.
bool WriteFormMargins(const CString &formFile, const CFormMargins &margins);

} // namespace orvprint
