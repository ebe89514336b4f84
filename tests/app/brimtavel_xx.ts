<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few of the window's texts in German, in the contexts lupdate finds
     them in: the window tests load it as the window loads a language. -->
<TS version="2.1" language="de_DE">
<context>
    <name>brim::TfrmBrimtavel</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Output &amp;Location</source>
        <translation>&amp;Ausgabeort</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>&amp;Skip Them</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln Datei würde bei der gewählten Bitrate nicht kleiner.</numerusform>
            <numerusform>%Ln Dateien würden bei der gewählten Bitrate nicht kleiner.</numerusform>
        </translation>
    </message>
</context>
</TS>
