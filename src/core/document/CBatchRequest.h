#pragma once
// The batch request of a partner program of the offer program: the request file is read, a
// single-occupancy project is set up from it, calculated in up to four passes, and answered
// by lines appended to the request file or by warnings in an answer file. Afterwards the
// offer program is started with the same arguments.
//
// The answer is the state after the last pass, and only when it meets every condition: the
// passes end on a size that serves both candidates or on the warning of no solution, never on
// a size that met the conditions for one candidate only.

#include <string>
#include <vector>

#include "document/COfferRequest.h"
#include "platform/mfc/CString.h"

class COrvalinDoc;

// The answer of a calculated request: the values of the first chimney section.
struct CBatchSolution {
    bool valid = false;
    double verbTemp = 0, dDhcalc = 0, dDicke = 0, sDha = 0, sH = 0;
};

class CBatchRequest {
public:
    CBatchRequest(const CString &requestFile, const CString &answerFile, int debug);

    // Reads and parses the request file; false when it is missing, no regular file, larger
    // than the bound of outside files, unreadable or empty (nothing is answered then; the
    // reason in *problem).
    bool ReadRequest(CString *log, CString *problem = nullptr);

    // Sets the document up as the request describes; the collected limit messages, empty
    // when the project can be calculated.
    CString SetUpProject(COrvalinDoc &doc);

    // After each calculation: whether another pass is to run (the document is prepared for
    // it). conditionsMet: the chimney head's verdict of the calculation just ended.
    bool NextPass(COrvalinDoc &doc, bool conditionsMet);
    // Pure form of the pass rule on the record's counter and candidate flag: 1 swap the
    // candidate (optimisation off), 2 recalculate with optimisation, 0 end.
    static int PassStep(COfferRequest &r, bool conditionsMet, bool optimisationOn);

    // The five answer lines of a solution.
    static CString BuildResultLines(const CBatchSolution &s);
    // Appends the text to the request file; false (and nothing written) when it cannot be
    // opened.
    static bool AppendToFile(const CString &path, const CString &text);
    // The answer file made anew: one warning line per line of the text (tabs as blanks) and
    // the closing line. Written beside and moved into place, so a failure leaves no half
    // file. False when it could not be written.
    static bool WriteBatchWarnings(const CString &path, const CString &text);

    // The end of the passes: the result lines of `last` (the state after the last pass) and
    // the offer program, or, when `last` does not meet every condition, the warning of no
    // solution. kvrFolder/kvrName: the offer program (an empty folder: it is not started);
    // args: this program's arguments; workFolder: the offer program's working folder, the
    // caller's, so the relative paths of those arguments name the same files for it. The
    // run's exit code: 0 answered, 1 answered with a warning, 2 the answer could not be
    // written (the reason in *problem).
    int WriteBatchResults(const CBatchSolution &last, const std::string &kvrFolder,
                          const std::string &kvrName, const std::vector<std::string> &args,
                          const std::string &workFolder = {}, CString *problem = nullptr);
    // The warnings into the answer file; false with the reason in *problem when it could not
    // be written (no answer file named, or the file cannot be made).
    bool Warn(const CString &text, CString *problem) const;

    // The solution of the document as it stands (valid when the head meets its conditions).
    CBatchSolution CurrentSolution(COrvalinDoc &doc) const;

    COfferRequest m_Request;
    CString m_strIn;
    CString m_strOut;
    int m_nDebug = 0;
};
