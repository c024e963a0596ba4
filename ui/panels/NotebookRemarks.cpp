/*
 * Holds the butler's fixed remarks as untranslated English source strings and serves them to the
 * notebook by index, translating each one only when it is asked for. The remark, quoted, number
 * and counter texts all take the same zero-based index, and next steps that index round so the
 * notebook can cycle through the remarks without end. An index outside 0 to total-1 gives an empty
 * remark instead of reading past the array.
 */
#include "NotebookRemarks.h"

#include <QCoreApplication>

namespace dustwane {

// A function-local static, so the array is built once, on the first call, and the reference
// returned stays valid for the rest of the program; remark reads it, and so can anything that
// needs the English source texts.
const std::array<const char*, NotebookRemarks::total>& notebookRemarks() {
    // QT_TRANSLATE_NOOP only marks each literal for extraction under the context "NotebookRemarks"
    // and leaves it as plain English; remark translates it later with that same context, so the
    // two context strings must match or translations are never found. The array's length is fixed
    // by total, so a remark added here also needs total raised, and an extra initializer beyond
    // total does not compile.
    static const std::array<const char*, NotebookRemarks::total> remarks = {
        QT_TRANSLATE_NOOP("NotebookRemarks", "I tidy. I do not meddle."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "Order has been restored. Most gratifying."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "A tidy appearance is commendable. A tidy operation is essential."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "I should hardly manufacture a mess merely to justify my employment."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "One cupboard at a time. A gentleman should always know which room he's tidying."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "Finding untidiness is easy. Knowing what ought to stay requires a little more discretion."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "Every item accounted for. One must keep the books, even when tidying."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "I prefer to know precisely what I'm serving before suggesting anyone consume it. Particularly when the dish contains someone's photographs."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "At last! A proper field assignment. I shall endeavor to distinguish the rubbish from the family silver."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "I have no intention of entering a cupboard without permission. But I should at least know how to knock."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "A few professional observations, gathered in the course of service."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "I shall touch nothing without asking."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "Good heavens. What have we here?"),
        QT_TRANSLATE_NOOP("NotebookRemarks", "Every selection is yours alone."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "No unattended cleanup. Ever."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "One must maintain a certain dignity, even when one's private thoughts are on display."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "An orderly list is not a license to throw things away."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "Even a warning deserves to know when it has overstayed its welcome."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "At last, someone has given me the keys to the proper cupboards."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A gentleman appreciates having the correct keys. He still knocks before entering."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A figure without an explanation is merely a number wearing a respectable suit."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "One needn't examine every crumb to determine whether the pantry requires attention."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "Every instrument in its proper place. One shouldn't keep the feather duster in the silver drawer."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A fresh inspection deserves a clean slate. The furniture, naturally, remains exactly where it was."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A thorough examination of the estate may reveal all manner of forgotten possessions. One mustn't confuse forgotten with unwanted."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "A breathing apparatus may be in order."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A mountain of rubbish is merely a mountain until someone has the good sense to sort it."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "An empty room may still contain someone's belongings. I prefer to check the guest register before clearing the furniture."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "I have inspected the shallows. Now, if someone would kindly fetch my diving bell, there are deeper mysteries to consider."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "One must dress appropriately when venturing into the depths of neglected directories."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A proper expedition ends with a full report—and a clear route back to the surface."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A gentleman should be able to descend into the depths—and ascend again—without reaching for the mouse."),
        QT_TRANSLATE_NOOP("NotebookRemarks", "A butler may be discreet, but that doesn't mean he has nothing to say."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A proper report should reveal its contents at a glance. One shouldn't need a magnifying glass to find the important bits."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A good butler knows the difference between something out of place and something that no longer belongs."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "An unfamiliar name on the guest register is grounds for inquiry, not immediate eviction."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A duplicate is not a spare until its purpose has been properly established."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "One cannot properly manage an estate without knowing which rooms are swallowing all the space."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "I find that the largest cupboards are seldom the tidiest. Curiously, they are almost always the most interesting."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A suspicion is merely a suspicion until the evidence has been properly examined."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A thorough investigation is commendable. An accurate one is indispensable."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "Thoroughness is a virtue. Repeating the same work unnecessarily is merely poor housekeeping."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "Efficiency, I find, is best measured by work accomplished—not by how frantically one appears to be working."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "Before inviting guests into the estate, one must ensure every door opens correctly—and nothing valuable disappears through the back entrance."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A gentleman never assumes that the object he finds today is necessarily the same one he examined yesterday."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A proper inspection establishes what belongs in the cupboard. A proper safeguard ensures it is still the same cupboard when one returns."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "I am quite prepared to take out the rubbish. I merely insist upon checking the labels first."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "Permission to remove an item is not permission to remove whatever happens to occupy its place."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "The estate has passed inspection. I believe we may now prepare to receive guests."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "I shall identify the suspicious articles. Their fate, naturally, is entirely in your hands."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "Good tailoring should be noticed for its elegance, never for its extravagance."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "A thorough inspection is all very well, but one must always provide a staircase back upstairs."),
        QT_TRANSLATE_NOOP("NotebookRemarks",
                          "A butler should never require a magnifying glass to read his own reports."),
        QT_TRANSLATE_NOOP(
            "NotebookRemarks",
            "The estate is not a rubbish heap merely because it contains things one has not seen for years."),
    };
    // Returns the static itself, never a copy.
    return remarks;
}

// Gets its result in two steps: a range check against total, then a translated lookup of the
// English source string.
QString NotebookRemarks::remark(int index) const {
    // For example, -1 and 54 both give an empty string, which the notebook can show as nothing.
    if (index < 0 || index >= total) return {};
    // The cast to std::size_t happens only after the range check, so a negative index never turns
    // into a huge one. translate returns the English source text when no translation for the
    // current language is installed.
    return QCoreApplication::translate("NotebookRemarks", notebookRemarks()[std::size_t(index)]);
}

// Builds on remark, so an out-of-range index yields just the pair of quotation marks.
QString NotebookRemarks::quoted(int index) const {
    // The second argument is a disambiguation for translators, letting each language choose its
    // own quotation marks.
    return tr("“%1”", "a remark in quotation marks").arg(remark(index));
}

// One-based and zero-padded to two digits: index 0 gives "01" and index 53 gives "54". %02d sets
// only a minimum width, so a three-digit number would not be cut. There is no range check here.
QString NotebookRemarks::number(int index) const { return QString::asprintf("%02d", index + 1); }

// The first arg fills %1 and the second fills %2. For example, index 6 gives "REMARK 7 OF 54" with
// total at 54.
QString NotebookRemarks::counter(int index) const { return tr("REMARK %1 OF %2").arg(index + 1).arg(total); }

// For example, 5 gives 6, and the last index, 53, wraps to 0, so repeated calls cycle through
// every remark.
int NotebookRemarks::next(int index) const { return (index + 1) % total; }

}  // namespace dustwane
