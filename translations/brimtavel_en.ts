<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>brim::TWindowTexts</name>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>%Ln file total:</numerusform>
            <numerusform>%Ln files total:</numerusform>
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
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln corrupted file</numerusform>
            <numerusform>%Ln corrupted files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln failed file</numerusform>
            <numerusform>%Ln failed files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Listing… %Ln file</numerusform>
            <numerusform>Listing… %Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>%Ln converted</numerusform>
            <numerusform>%Ln converted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>%Ln copied</numerusform>
            <numerusform>%Ln copied</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln done before</numerusform>
            <numerusform>%Ln done before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln failed</numerusform>
            <numerusform>%Ln failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln skipped as not smaller</numerusform>
            <numerusform>%Ln skipped as not smaller</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln not valid</numerusform>
            <numerusform>%Ln not valid</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln cancelled</numerusform>
            <numerusform>%Ln cancelled</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln left to another run</numerusform>
            <numerusform>%Ln left to another run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>%Ln unfinished file of a stopped run removed</numerusform>
            <numerusform>%Ln unfinished file of a stopped run removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>%Ln unfinished files of stopped runs removed</numerusform>
            <numerusform>%Ln unfinished files of stopped runs removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</numerusform>
            <numerusform>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</numerusform>
            <numerusform>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln file would not get smaller at the chosen rate.</numerusform>
            <numerusform>%Ln file would not get smaller at the chosen rate.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln files would not get smaller at the chosen rate.</numerusform>
            <numerusform>%Ln files would not get smaller at the chosen rate.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln file was converted before at %1.</numerusform>
            <numerusform>%Ln file was converted before at %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln files were converted before at %1.</numerusform>
            <numerusform>%Ln files were converted before at %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>the %Ln file needs %1 of %2</numerusform>
            <numerusform>the %Ln file needs %1 of %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>the %Ln files need %1 of %2</numerusform>
            <numerusform>the %Ln files need %1 of %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>%Ln folder could not be read and was skipped; everything else was added.</numerusform>
            <numerusform>%Ln folders could not be read and were skipped; everything else was added.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... and %Ln more.</numerusform>
            <numerusform>... and %Ln more.</numerusform>
        </translation>
    </message>
</context>
</TS>
