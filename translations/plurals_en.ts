<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ApproveBar</name>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CleanupTexts</name>
    <message numerus="yes">
        <source>%n approved item(s) moved to Trash. A job well done, if I may say so.</source>
        <translation>
            <numerusform>%n approved item moved to Trash. A job well done, if I may say so.</numerusform>
            <numerusform>%n approved items moved to Trash. A job well done, if I may say so.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items confirmed moved. Please review the remainder.</source>
        <translation>
            <numerusform>%1 of %n item confirmed moved. Please review the remainder.</numerusform>
            <numerusform>%1 of %n items confirmed moved. Please review the remainder.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeepMapTexts</name>
    <message numerus="yes">
        <source>%Ln other file(s)</source>
        <translation>
            <numerusform>%Ln other file</numerusform>
            <numerusform>%Ln other files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s)</source>
        <translation>
            <numerusform>%Ln folder</numerusform>
            <numerusform>%Ln folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeepReportTexts</name>
    <message numerus="yes">
        <source>%Ln entries examined</source>
        <translation>
            <numerusform>%Ln entry examined</numerusform>
            <numerusform>%Ln entries examined</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln inaccessible or unreadable</source>
        <translation>
            <numerusform>%Ln inaccessible or unreadable</numerusform>
            <numerusform>%Ln inaccessible or unreadable</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Content verification: %1 of up to %Ln matching-size files checked</source>
        <translation>
            <numerusform>Content verification: %1 of up to %Ln matching-size file checked</numerusform>
            <numerusform>Content verification: %1 of up to %Ln matching-size files checked</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Top %n folders by readable file sizes · information only</source>
        <translation>
            <numerusform>Top %n folder by readable file sizes · information only</numerusform>
            <numerusform>Top %n folders by readable file sizes · information only</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln readable files counted. Subfolder values below are part of this total—not additional space.</source>
        <translation>
            <numerusform>%Ln readable file counted. Subfolder values below are part of this total—not additional space.</numerusform>
            <numerusform>%Ln readable files counted. Subfolder values below are part of this total—not additional space.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matching groups · content verified · investigation only</source>
        <translation>
            <numerusform>%n matching group · content verified · investigation only</numerusform>
            <numerusform>%n matching groups · content verified · investigation only</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files content-checked this dive. Verification is limited to %1 files between %2 and %3, prioritizing size matches; other duplicates may remain undiscovered.</source>
        <extracomment>%1 files read at most, between the sizes %2 and %3.</extracomment>
        <translation>
            <numerusform>%n file content-checked this dive. Verification is limited to %1 files between %2 and %3, prioritizing size matches; other duplicates may remain undiscovered.</numerusform>
            <numerusform>%n files content-checked this dive. Verification is limited to %1 files between %2 and %3, prioritizing size matches; other duplicates may remain undiscovered.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matching copies · up to %1 potentially redundant</source>
        <translation>
            <numerusform>%n matching copy · up to %1 potentially redundant</numerusform>
            <numerusform>%n matching copies · up to %1 potentially redundant</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n possible remnants · sizes not assessed · review in %1</source>
        <translation>
            <numerusform>%n possible remnant · size not assessed · review in %1</numerusform>
            <numerusform>%n possible remnants · sizes not assessed · review in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n findings</source>
        <translation>
            <numerusform>%n finding</numerusform>
            <numerusform>%n findings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n require careful review</source>
        <translation>
            <numerusform>%n requires careful review</numerusform>
            <numerusform>%n require careful review</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Formats</name>
    <message numerus="yes">
        <source>%1 bytes</source>
        <translation>
            <numerusform>%1 byte</numerusform>
            <numerusform>%1 bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message numerus="yes">
        <source>%n candidate(s) · %1 to review</source>
        <translation>
            <numerusform>%n candidate · %1 to review</numerusform>
            <numerusform>%n candidates · %1 to review</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Duplicate groups, proven byte-identical by SHA-256: %1 (%2 file(s) checked)</source>
        <extracomment>%2 is the count of files checked, which chooses the form.</extracomment>
        <translation>
            <numerusform>Duplicate groups, proven byte-identical by SHA-256: %1 (%2 file checked)</numerusform>
            <numerusform>Duplicate groups, proven byte-identical by SHA-256: %1 (%2 files checked)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>What the system keeps: %n finding(s) · %1 · commands shown, never run</source>
        <translation>
            <numerusform>What the system keeps: %n finding · %1 · commands shown, never run</numerusform>
            <numerusform>What the system keeps: %n findings · %1 · commands shown, never run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… and %n more folder(s)</source>
        <translation>
            <numerusform>… and %n more folder</numerusform>
            <numerusform>… and %n more folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Where the space went (disk usage, %n level(s) deep%1)</source>
        <translation>
            <numerusform>Where the space went (disk usage, %n level deep%1)</numerusform>
            <numerusform>Where the space went (disk usage, %n levels deep%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 entries examined · %2 unreadable</source>
        <extracomment>%1 is the count of entries examined, which chooses the form.</extracomment>
        <translation>
            <numerusform>%1 entry examined · %2 unreadable</numerusform>
            <numerusform>%1 entries examined · %2 unreadable</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message numerus="yes">
        <source>Entries I could not read: %Ln. What they hold is not counted.</source>
        <translation>
            <numerusform>Entries I could not read: %Ln. What it holds is not counted.</numerusform>
            <numerusform>Entries I could not read: %Ln. What they hold is not counted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultsHead</name>
    <message numerus="yes">
        <source>%n shown</source>
        <translation>
            <numerusform>%n shown</numerusform>
            <numerusform>%n shown</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenValues</name>
    <message numerus="yes">
        <source>Mr. Quimbles will move %n specifically selected items (approximately %1) to the %2. Personal or active data may be included in items marked &apos;Review carefully&apos;. This action is not a permanent deletion, but recovery is not guaranteed once the Trash is emptied.</source>
        <translation>
            <numerusform>Mr. Quimbles will move %n specifically selected item (approximately %1) to the %2. Personal or active data may be included in items marked &apos;Review carefully&apos;. This action is not a permanent deletion, but recovery is not guaranteed once the Trash is emptied.</numerusform>
            <numerusform>Mr. Quimbles will move %n specifically selected items (approximately %1) to the %2. Personal or active data may be included in items marked &apos;Review carefully&apos;. This action is not a permanent deletion, but recovery is not guaranteed once the Trash is emptied.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StandardTexts</name>
    <message numerus="yes">
        <source>I looked for build products at most %n folders deep in your home folder, so deeper folders were not searched.</source>
        <translation>
            <numerusform>I looked for build products at most %n folder deep in your home folder, so deeper folders were not searched.</numerusform>
            <numerusform>I looked for build products at most %n folders deep in your home folder, so deeper folders were not searched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>I stopped looking for build products after %n entries, so some of your folders were not searched.</source>
        <translation>
            <numerusform>I stopped looking for build products after %n entry, so some of your folders were not searched.</numerusform>
            <numerusform>I stopped looking for build products after %n entries, so some of your folders were not searched.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>I could not read %n folder(s) while looking for build products, so they were not searched.</source>
        <translation>
            <numerusform>I could not read %n folder while looking for build products, so it was not searched.</numerusform>
            <numerusform>I could not read %n folders while looking for build products, so they were not searched.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemReportTexts</name>
    <message numerus="yes">
        <source>%n findings · %1 in all · commands shown, never run</source>
        <extracomment>%1 is the size of all findings together.</extracomment>
        <translation>
            <numerusform>%n finding · %1 in all · commands shown, never run</numerusform>
            <numerusform>%n findings · %1 in all · commands shown, never run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln runtimes</source>
        <translation>
            <numerusform>%Ln runtime</numerusform>
            <numerusform>%Ln runtimes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln revisions</source>
        <translation>
            <numerusform>%Ln revision</numerusform>
            <numerusform>%Ln revisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln packages</source>
        <translation>
            <numerusform>%Ln package</numerusform>
            <numerusform>%Ln packages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln journal files</source>
        <translation>
            <numerusform>%Ln journal file</numerusform>
            <numerusform>%Ln journal files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln core dumps</source>
        <translation>
            <numerusform>%Ln core dump</numerusform>
            <numerusform>%Ln core dumps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln reports</source>
        <translation>
            <numerusform>%Ln report</numerusform>
            <numerusform>%Ln reports</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln kernels</source>
        <translation>
            <numerusform>%Ln kernel</numerusform>
            <numerusform>%Ln kernels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %Ln more</source>
        <translation>
            <numerusform>and %Ln more</numerusform>
            <numerusform>and %Ln more</numerusform>
        </translation>
    </message>
</context>
</TS>
