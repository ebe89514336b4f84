<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TFitDialog</name>
    <message>
        <source>Fit Into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Mb</source>
        <comment>a size in MiB</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <comment>a size in KiB</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 b</source>
        <comment>a size in bytes</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In another run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brim::TfrmBrimtavel</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a command and its key</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimtavel for %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other rates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
