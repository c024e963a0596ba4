<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small German catalogue for the tests only: it shows that a
     translation reaches the screens, the engines' sentences and plurals. -->
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Sidebar</name>
    <message>
        <source>The Whole Estate</source>
        <translation>Das ganze Anwesen</translation>
    </message>
</context>
<context>
    <name>StandardTexts</name>
    <message>
        <source>Inspecting folder: %1</source>
        <translation>Ordner wird untersucht: %1</translation>
    </message>
    <message>
        <source>The download folder named in %1</source>
        <translation>Der in %1 genannte Download-Ordner</translation>
    </message>
    <message>
        <source>%1, %2, is outside your home folder, so I did not inspect it.</source>
        <translation>%1, %2, liegt außerhalb Ihres persönlichen Ordners, daher habe ich ihn nicht untersucht.</translation>
    </message>
</context>
<context>
    <name>DeepReportTexts</name>
    <message numerus="yes">
        <source>%n findings</source>
        <translation>
            <numerusform>%n Fund</numerusform>
            <numerusform>%n Funde</numerusform>
        </translation>
    </message>
</context>
</TS>
