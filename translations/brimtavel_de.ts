<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>Deutlich kleiner</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>Etwa gleich groß</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Ungültig</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>Dateien, die um mehr als etwa 4 % kleiner werden</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>Dateien, die etwa gleich groß bleiben (höchstens etwa 4 % kleiner)</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>Dateien, die mit der gewählten Bitrate größer würden</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>Dateien, die kein gültiges MP3-Audio sind und nicht konvertiert werden, sowie Dateien, deren Konvertierung fehlgeschlagen ist</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 – klicken, um die nächste auszuwählen</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>brim::TFileListModel</name>
    <message>
        <source>clearly smaller</source>
        <translation>deutlich kleiner</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>etwa gleich groß</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>größer</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>brim::TFitDialog</name>
    <message>
        <source>Fit Into</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>Die höchste konstante Bitrate wählen, mit der die neuen Dateien hineinpassen in:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>Eine &amp;Größe:</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB, 700 MB, 3,5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>Den &amp;freien Speicherplatz des Ausgabeordners</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Einpassen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>Die Ordnerstruktur unterhalb jedes hinzugefügten Ordners beibehalten: Musik/Interpret/Album/01 Titel.mp3 aus dem hinzugefügten Ordner Musik kommt nach &lt;Ausgabeordner&gt;/Interpret/Album/; eine einzeln hinzugefügte Datei kommt direkt in den Ausgabeordner.</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>Die ursprünglichen Dateinamen beibehalten: Die neuen Dateien heißen wie ihre Quellen, ohne &quot;.lite&quot;.</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>Speicher&amp;ort</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>Neue Dateien im &amp;Ursprungsordner speichern</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>Neue Dateien speichern &amp;in: </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>Ordnerstruktur &amp;beibehalten</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>Ab &amp;hinzugefügten Ordnern</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>Original&amp;namen</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>Bereits Konvertiertes über&amp;springen</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>Eine Datei, deren neue Datei aus einem früheren Durchlauf bereits vorhanden ist – mit ihren Tags und so lang wie ihre Quelle –, wird nicht erneut konvertiert; wurde sie mit einer anderen Bitrate erstellt, werden Sie zuerst gefragt.</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3-Dateien (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>Wählen Sie einen Ordner (Dateien in allen Unterordnern werden ebenfalls aufgenommen).</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>Ordner für neue Dateien wählen</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>Trotzdem konvertieren, unverändert kopieren oder überspringen und den Rest konvertieren?</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>&amp;Trotzdem konvertieren</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>&amp;Unverändert kopieren</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>&amp;Behalten</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>Wird trotzdem konvertiert, endet der Vorgang, sobald der Datenträger voll ist; die bis dahin fertigen Dateien sind vollständig.</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>Gesamtgröße</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Alt: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Neu: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>VBR-Qualität 0, höchste Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>VBR-Qualität 1, höhere Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>VBR-Qualität 2, hohe Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>VBR-Qualität 3, hohe Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>VBR-Qualität 4, hohe Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>VBR-Qualität 5, mittlere Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>VBR-Qualität 6, mittlere Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>VBR-Qualität 7, niedrige Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>VBR-Qualität 8, niedrigere Qualität</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>VBR-Qualität 9, niedrigste Qualität</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>Alte | neue Größe</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>%1 Mb</source>
        <comment>a size in MiB</comment>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <comment>a size in KiB</comment>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 b</source>
        <comment>a size in bytes</comment>
        <translation>%1 B</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>%Ln Datei insgesamt:</numerusform>
            <numerusform>%Ln Dateien insgesamt:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln beschädigte Datei</numerusform>
            <numerusform>%Ln beschädigte Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln fehlgeschlagene Datei</numerusform>
            <numerusform>%Ln fehlgeschlagene Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>Alt: %1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>Neu: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Auflisten… %Ln Datei</numerusform>
            <numerusform>Auflisten… %Ln Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>Fehler beim Verkleinern der Datei.</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Ungültig</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>Bereits erledigt</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>Übersprungen: nicht kleiner</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>Name zu lang</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>In anderem Durchlauf</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>Unverändert kopiert</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>%1 % abgeschlossen (%2/%3)</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>noch weniger als eine Minute</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 min</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>noch etwa %1 h %2 min</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>%Ln konvertiert</numerusform>
            <numerusform>%Ln konvertiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>%Ln kopiert</numerusform>
            <numerusform>%Ln kopiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln bereits erledigt</numerusform>
            <numerusform>%Ln bereits erledigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln fehlgeschlagen</numerusform>
            <numerusform>%Ln fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln übersprungen (nicht kleiner)</numerusform>
            <numerusform>%Ln übersprungen (nicht kleiner)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln ungültig</numerusform>
            <numerusform>%Ln ungültig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln abgebrochen</numerusform>
            <numerusform>%Ln abgebrochen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln einem anderen Durchlauf überlassen</numerusform>
            <numerusform>%Ln einem anderen Durchlauf überlassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>%Ln unfertige Datei eines abgebrochenen Durchlaufs entfernt</numerusform>
            <numerusform>%Ln unfertige Dateien eines abgebrochenen Durchlaufs entfernt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>%Ln unfertige Datei abgebrochener Durchläufe entfernt</numerusform>
            <numerusform>%Ln unfertige Dateien abgebrochener Durchläufe entfernt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 – %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1 (%2 % gespart)</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1 (%2 % größer)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln Datei würde mit der gewählten Bitrate nicht kleiner.</numerusform>
            <numerusform>%Ln Dateien würden mit der gewählten Bitrate nicht kleiner.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln Datei würde mit der gewählten Bitrate nicht kleiner.</numerusform>
            <numerusform>%Ln Dateien würden mit der gewählten Bitrate nicht kleiner.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln Datei wurde bereits mit %1 konvertiert.</numerusform>
            <numerusform>%Ln Dateien wurden bereits mit %1 konvertiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln Datei wurde bereits mit %1 konvertiert.</numerusform>
            <numerusform>%Ln Dateien wurden bereits mit %1 konvertiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>Durch neue Dateien mit %1 ersetzen oder behalten und den Rest konvertieren?</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>Die neuen Dateien benötigen etwa %1; im Ausgabeordner sind %2 frei.</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>Die neuen Dateien benötigen etwa %1 auf dem Datenträger von &quot;%2&quot;; dort sind %3 frei.</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>benötigt %Ln Datei %1 von %2</numerusform>
            <numerusform>benötigen %Ln Dateien %1 von %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>benötigt %Ln Datei %1 von %2</numerusform>
            <numerusform>benötigen %Ln Dateien %1 von %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>Bei %1 %2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>Selbst bei %1 %2: Sie passt nicht hinein</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>Selbst bei %1 %2: Sie passen nicht hinein</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>Keine Dateien zu konvertieren: nichts einzupassen</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>Ein Ordner konnte nicht gelesen werden und wurde übersprungen; alles andere wurde hinzugefügt.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden und wurde übersprungen; alles andere wurde hinzugefügt.</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden und wurden übersprungen; alles andere wurde hinzugefügt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... und %Ln weiterer.</numerusform>
            <numerusform>... und %Ln weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> und </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>der LAME-MP3-Encoder %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>der Encoder %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>der Decoder %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>der Muxer %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>der Demuxer %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>der Audiofilter %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>Brimtavel kann nicht starten, weil den FFmpeg-Bibliotheken auf diesem Rechner Folgendes fehlt: %1. Installieren Sie die FFmpeg-Bibliotheken mit LAME-Unterstützung (unter Debian: libavcodec59, libavformat59 und libavfilter8) oder installieren Sie das Programm neu, um das Problem zu beheben.</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>Kein Platz mehr für die neuen Dateien in &quot;%1&quot; (%2): Die bisher konvertierten Dateien sind vollständig.</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Kein Platz mehr für die neuen Dateien in &quot;%1&quot; (%2): %Ln noch nicht begonnene Datei wurde abgebrochen; die bisher konvertierten Dateien sind vollständig.</numerusform>
            <numerusform>Kein Platz mehr für die neuen Dateien in &quot;%1&quot; (%2): %Ln noch nicht begonnene Dateien wurden abgebrochen; die bisher konvertierten Dateien sind vollständig.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Kein Platz mehr für die neuen Dateien in &quot;%1&quot; (%2): %Ln noch nicht begonnene Datei wurde abgebrochen; die bisher konvertierten Dateien sind vollständig.</numerusform>
            <numerusform>Kein Platz mehr für die neuen Dateien in &quot;%1&quot; (%2): %Ln noch nicht begonnene Dateien wurden abgebrochen; die bisher konvertierten Dateien sind vollständig.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 ist nicht zugänglich.</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>Bitte prüfen Sie Ihre Schreibrechte oder wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>z. B. 8 GB, 700 MB oder 3,5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>keine Größe angegeben: bitte eine eingeben, %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>&quot;%1&quot; ist keine Größe: Eine Größe kann nicht negativ sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>&quot;%1&quot; ist keine Größe: bitte eine Zahl und eine Einheit eingeben, %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>&quot;%1&quot; ist keine Größe: Die Einheit muss B, kB, MB, GB oder TB (Potenzen von 1000, wie bei USB-Sticks und Speicherkarten) oder KiB, MiB, GiB oder TiB (Potenzen von 1024) sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>&quot;%1&quot; ist zu groß</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>&quot;%1&quot; ist keine Größe zum Einpassen: Sie muss mehr als 0 Byte betragen</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>Bei variabler Bitrate (VBR) wählen Sie statt einer Bitrate eine gewünschte Qualitätsstufe. Die Größe der Ausgabedatei ist kaum vorhersehbar; die angezeigte neue Dateigröße ist nur ein Näherungswert.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; kann nicht verwendet werden: Ihr persönlicher Ordner ist unbekannt. Geben Sie einen Ordner ein, der mit / beginnt.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; kann nicht verwendet werden: Der Benutzer &quot;%2&quot; ist unbekannt.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; ist kein vollständiger Pfad. Geben Sie einen Ordner ein, der mit / oder ~ beginnt.</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>: Die Ordnerstruktur unterhalb der hinzugefügten Ordner und die ursprünglichen Dateinamen werden nur in einem Ordner getrennt von den Dateien der Liste verwendet, damit keine neue Datei den Platz einer Quelle einnehmen kann.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>Der Ausgabeordner &quot;%1&quot; ist der Ordner von Dateien der Liste</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>Der Ausgabeordner &quot;%1&quot; liegt in &quot;%2&quot;, woher Dateien der Liste stammen</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>Der Ausgabeordner &quot;%1&quot; enthält &quot;%2&quot;, woher Dateien der Liste stammen</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>Über Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>Brimtavel für %1 v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel ist freie Software unter der GNU General Public License, Version 3 oder neuer; sie wird ohne jegliche Garantie bereitgestellt.</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>Diese Software verwendet Bibliotheken des FFmpeg-Projekts unter der LGPLv2.1 oder neuer (verwendetes FFmpeg: %1)</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>MP3-Dateien werden von LAME kodiert, unter der LGPLv2 oder neuer</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>Das Fenster wurde mit Qt %1 erstellt, unter der LGPLv3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>brim::TfrmBrimtavel</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a command and its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Brimtavel for %1 %2</source>
        <translation>Brimtavel für %1 %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>&amp;Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>Datei &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>Ü&amp;ber Brimtavel</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>Ausgewählte Datei &amp;entfernen</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>Speicherort ö&amp;ffnen</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>Wählen Sie eine Datei, um den Ordner zu öffnen, in den ihre neue Datei kommt.</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>Es wurde noch kein Ausgabeordner gewählt.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>Der Ordner &quot;%1&quot; existiert nicht, ebenso wenig ein übergeordneter Ordner.</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>Konvertierung anhalten und beenden?</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>&amp;Anhalten und beenden</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>&amp;Weiter konvertieren</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>&amp;MP3-Ausgabeformat</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>&amp;Joint Stereo (falls verfügbar)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>Einpassen…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>Die höchste konstante Bitrate wählen, mit der die neuen Dateien in eine Größe passen</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>anderen Bitraten</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>einer VBR-Qualität</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Sortieren nach</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>&amp;Alte | neue Größe</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>&amp;Fortschritt (nach Klasse)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>Auf&amp;steigend</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>A&amp;bsteigend</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
</TS>
