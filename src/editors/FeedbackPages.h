#pragma once
#include <QString>
#include <QStringList>

// The seller's eBay feedback: the comments picked out of the downloaded
// feedback page, and the small page that shows them (on the tab and in the
// listing page).
namespace FeedbackPages {

// A page line longer than this is wrapped.
inline constexpr int WrapWidth = 120;

// The downloaded page as lines: split at line ends, then a line over WrapWidth
// characters breaks after its last blank within the width (the blank stays
// on its line, so joining the pieces gives the line back); a longer word is
// cut at the width.
QStringList PageLines(const QString &text);

// "Add Feedback" writes the seller's name over the comments; "Minus Feedback"
// writes them alone.
enum class Layout { Add, Minus };

struct Extraction
{
    QStringList Lines;   // the feedback page, one entry per line
    int Matches = 0;     // matching lines of the whole downloaded page
};

// The comments of the first `limit` matching lines: a line matches when it
// holds ">buyer" (buyers wanted) or ">seller" (sellers wanted), in any case.
Extraction Extract(const QStringList &pageLines, int limit, bool sellerInclude, bool buyerInclude, Layout layout,
                   const QString &userName);

// The page of a reset: no comments at all.
QStringList EmptyPage();

// The most FeedbackLineCount reaches, far beyond the comments of one
// downloaded feedback page: "Add Feedback" stops there.
inline constexpr int MaxFeedbackLineCount = 999;

// FeedbackLineCount after "Add Feedback" with the limit `count`: three more,
// unless the page ran out of matching lines above the first three.
int CountAfterAdd(int count, int matches);

// FeedbackLineCount of an opened listing from its stored FEEDBACKX: three
// less (the open's "Add Feedback" adds them back), within what the buttons reach.
int RestoredFeedbackLineCount(int stored);

// A comment shows the text the feedback page showed, never markup of its own:
// <, > and " become references, & too unless it starts a character reference.
QString EscapeComment(const QString &comment);
// The name line: &, < and > as references.
QString EscapeName(const QString &name);

// The download address; empty when there is no feedback host.
QString FeedbackAddress(const QString &rootPart1, const QString &userName, const QString &rootPart2);

} // namespace FeedbackPages
