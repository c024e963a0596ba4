#include "NotebookRemarks.h"

namespace dustwane {

const std::array<const char16_t*, NotebookRemarks::total>& notebookRemarks()
{
    static const std::array<const char16_t*, NotebookRemarks::total> remarks = {
    u"I tidy. I do not meddle.",
    u"Order has been restored. Most gratifying.",
    u"A tidy appearance is commendable. A tidy operation is essential.",
    u"I should hardly manufacture a mess merely to justify my employment.",
    u"One cupboard at a time. A gentleman should always know which room he's tidying.",
    u"Finding untidiness is easy. Knowing what ought to stay requires a little more discretion.",
    u"Every item accounted for. One must keep the books, even when tidying.",
    u"I prefer to know precisely what I'm serving before suggesting anyone consume it. Particularly when the dish contains someone's photographs.",
    u"At last! A proper field assignment. I shall endeavor to distinguish the rubbish from the family silver.",
    u"I have no intention of entering a cupboard without permission. But I should at least know how to knock.",
    u"A few professional observations, gathered in the course of service.",
    u"I shall touch nothing without asking.",
    u"Good heavens. What have we here?",
    u"Every selection is yours alone.",
    u"No unattended cleanup. Ever.",
    u"One must maintain a certain dignity, even when one's private thoughts are on display.",
    u"An orderly list is not a license to throw things away.",
    u"Even a warning deserves to know when it has overstayed its welcome.",
    u"At last, someone has given me the keys to the proper cupboards.",
    u"A gentleman appreciates having the correct keys. He still knocks before entering.",
    u"A figure without an explanation is merely a number wearing a respectable suit.",
    u"One needn't examine every crumb to determine whether the pantry requires attention.",
    u"Every instrument in its proper place. One shouldn't keep the feather duster in the silver drawer.",
    u"A fresh inspection deserves a clean slate. The furniture, naturally, remains exactly where it was.",
    u"A thorough examination of the estate may reveal all manner of forgotten possessions. One mustn't confuse forgotten with unwanted.",
    u"A breathing apparatus may be in order.",
    u"A mountain of rubbish is merely a mountain until someone has the good sense to sort it.",
    u"An empty room may still contain someone's belongings. I prefer to check the guest register before clearing the furniture.",
    u"I have inspected the shallows. Now, if someone would kindly fetch my diving bell, there are deeper mysteries to consider.",
    u"One must dress appropriately when venturing into the depths of neglected directories.",
    u"A proper expedition ends with a full report—and a clear route back to the surface.",
    u"A gentleman should be able to descend into the depths—and ascend again—without reaching for the mouse.",
    u"A butler may be discreet, but that doesn't mean he has nothing to say.",
    u"A proper report should reveal its contents at a glance. One shouldn't need a magnifying glass to find the important bits.",
    u"A good butler knows the difference between something out of place and something that no longer belongs.",
    u"An unfamiliar name on the guest register is grounds for inquiry, not immediate eviction.",
    u"A duplicate is not a spare until its purpose has been properly established.",
    u"One cannot properly manage an estate without knowing which rooms are swallowing all the space.",
    u"I find that the largest cupboards are seldom the tidiest. Curiously, they are almost always the most interesting.",
    u"A suspicion is merely a suspicion until the evidence has been properly examined.",
    u"A thorough investigation is commendable. An accurate one is indispensable.",
    u"Thoroughness is a virtue. Repeating the same work unnecessarily is merely poor housekeeping.",
    u"Efficiency, I find, is best measured by work accomplished—not by how frantically one appears to be working.",
    u"Before inviting guests into the estate, one must ensure every door opens correctly—and nothing valuable disappears through the back entrance.",
    u"A gentleman never assumes that the object he finds today is necessarily the same one he examined yesterday.",
    u"A proper inspection establishes what belongs in the cupboard. A proper safeguard ensures it is still the same cupboard when one returns.",
    u"I am quite prepared to take out the rubbish. I merely insist upon checking the labels first.",
    u"Permission to remove an item is not permission to remove whatever happens to occupy its place.",
    u"The estate has passed inspection. I believe we may now prepare to receive guests.",
    u"I shall identify the suspicious articles. Their fate, naturally, is entirely in your hands.",
    u"Good tailoring should be noticed for its elegance, never for its extravagance.",
    u"A thorough inspection is all very well, but one must always provide a staircase back upstairs.",
    u"A butler should never require a magnifying glass to read his own reports.",
    u"The estate is not a rubbish heap merely because it contains things one has not seen for years.",
    };
    return remarks;
}

QString NotebookRemarks::remark(int index) const
{
    if (index < 0 || index >= total)
        return {};
    return QString::fromUtf16(notebookRemarks()[std::size_t(index)]);
}

QString NotebookRemarks::quoted(int index) const
{
    return QStringLiteral("“%1”").arg(remark(index));
}

QString NotebookRemarks::number(int index) const
{
    return QString::asprintf("%02d", index + 1);
}

QString NotebookRemarks::counter(int index) const
{
    return QStringLiteral("REMARK %1 OF %2").arg(index + 1).arg(total);
}

int NotebookRemarks::next(int index) const
{
    return (index + 1) % total;
}

}  // namespace dustwane
