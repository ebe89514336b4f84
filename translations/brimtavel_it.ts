<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>Nettamente più piccolo</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>Circa della stessa dimensione</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Più grande</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valido</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>File che diventeranno più piccoli di oltre il 4% circa</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>File che resteranno circa della stessa dimensione (al massimo il 4% circa più piccoli)</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>File che diventerebbero più grandi con il bitrate scelto</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>File che non sono audio MP3 valido e non saranno convertiti, e file la cui conversione non è riuscita</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — fare clic per selezionare il successivo</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nessuno</translation>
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
        <translation>nettamente più piccolo</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>circa della stessa dimensione</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>più grande</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valido</translation>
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
        <translation>Adatta a</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>Scegliere il bitrate costante più alto con cui i nuovi file rientrano in:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>Una &amp;dimensione:</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB, 700 MB, 3.5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>Lo spazio &amp;libero della cartella di destinazione</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Adatta</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>Mantiene l&apos;albero delle cartelle sotto ogni cartella aggiunta: Music/Artist/Album/01 Title.mp3 dalla cartella aggiunta Music va in &lt;cartella di destinazione&gt;/Artist/Album/; un file aggiunto da solo va direttamente nella cartella di destinazione.</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>Mantiene i nomi originali dei file: i nuovi file hanno lo stesso nome delle loro sorgenti, senza “.lite”.</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>&amp;Posizione di destinazione</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>Salva i nuovi file nelle cartelle d&apos;&amp;origine</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>Sa&amp;lva i nuovi file in: </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>Mantieni la st&amp;ruttura originale delle cartelle</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>Sotto le cartelle &amp;aggiunte</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>&amp;Nomi originali</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>&amp;Salta i file già convertiti</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>Un file il cui nuovo file esiste già da un&apos;esecuzione precedente, con i suoi tag e della stessa durata della sorgente, non viene convertito di nuovo; se è stato creato con un altro bitrate, viene prima chiesta conferma.</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Scegliere la cartella di destinazione</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>Aggiungi file</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>File MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>Selezionare una cartella (saranno inclusi anche i file di tutte le sottocartelle).</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>Scegliere una cartella per i nuovi file</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>Convertirli comunque, copiarli invariati o saltarli e convertire il resto?</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>&amp;Converti comunque</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>&amp;Salta</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>Copia &amp;invariati</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>&amp;Sostituisci</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>&amp;Mantieni</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>Convertendo comunque, ci si ferma quando il disco è pieno; i file terminati fino ad allora sono completi.</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>Dimensione totale</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Prima: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Dopo: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>Qualità VBR 0, qualità massima</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>Qualità VBR 1, qualità superiore</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>Qualità VBR 2, qualità alta</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>Qualità VBR 3, qualità alta</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>Qualità VBR 4, qualità alta</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>Qualità VBR 5, qualità media</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>Qualità VBR 6, qualità media</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>Qualità VBR 7, qualità bassa</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>Qualità VBR 8, qualità inferiore</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>Qualità VBR 9, qualità minima</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>Dimensione prima | dopo</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>%1 Mb</source>
        <comment>a size in MiB</comment>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <comment>a size in KiB</comment>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>%1 b</source>
        <comment>a size in bytes</comment>
        <translation>%1 B</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>%Ln file in totale:</numerusform>
            <numerusform>%Ln file in totale:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln file danneggiato</numerusform>
            <numerusform>%Ln file danneggiati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln file non riuscito</numerusform>
            <numerusform>%Ln file non riusciti</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>Prima: %1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>Dopo: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Ricerca… %Ln file</numerusform>
            <numerusform>Ricerca… %Ln file</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>Errore nella riduzione del file.</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valido</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>Già fatto</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>Saltato: non più piccolo</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>Nome troppo lungo</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>In un&apos;altra esecuzione</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>Copiato invariato</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inattivo</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>%1% completato (%2/%3)</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>meno di un minuto rimanente</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>circa %1 min rimanenti</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>circa %1 h %2 min rimanenti</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>%Ln convertito</numerusform>
            <numerusform>%Ln convertiti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>%Ln copiato</numerusform>
            <numerusform>%Ln copiati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln già fatto</numerusform>
            <numerusform>%Ln già fatti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln non riuscito</numerusform>
            <numerusform>%Ln non riusciti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln saltato perché non più piccolo</numerusform>
            <numerusform>%Ln saltati perché non più piccoli</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln non valido</numerusform>
            <numerusform>%Ln non validi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln annullato</numerusform>
            <numerusform>%Ln annullati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln lasciato a un&apos;altra esecuzione</numerusform>
            <numerusform>%Ln lasciati a un&apos;altra esecuzione</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>%Ln file incompleto di un&apos;esecuzione interrotta rimosso</numerusform>
            <numerusform>%Ln file incompleti di un&apos;esecuzione interrotta rimossi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>%Ln file incompleto di esecuzioni interrotte rimosso</numerusform>
            <numerusform>%Ln file incompleti di esecuzioni interrotte rimossi</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1 (%2% in meno)</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1 (%2% in più)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln file non diventerebbe più piccolo con il bitrate scelto.</numerusform>
            <numerusform>%Ln file non diventerebbero più piccoli con il bitrate scelto.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln file non diventerebbe più piccolo con il bitrate scelto.</numerusform>
            <numerusform>%Ln file non diventerebbero più piccoli con il bitrate scelto.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln file è già stato convertito con %1.</numerusform>
            <numerusform>%Ln file sono già stati convertiti con %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln file è già stato convertito con %1.</numerusform>
            <numerusform>%Ln file sono già stati convertiti con %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>Sostituirli con nuovi file a %1 o mantenerli e convertire il resto?</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>I nuovi file richiedono circa %1; la cartella di destinazione ha %2 liberi.</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>I nuovi file richiedono circa %1 sul disco di “%2”, che ha %3 liberi.</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>%Ln file richiede %1 su %2</numerusform>
            <numerusform>i %Ln file richiedono %1 su %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>%Ln file richiede %1 su %2</numerusform>
            <numerusform>i %Ln file richiedono %1 su %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>A %1, %2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>Anche a %1, %2: non ci sta</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>Anche a %1, %2: non ci stanno</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>Nessun file da convertire: niente da adattare</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>Non è stato possibile leggere una cartella, che è stata saltata; tutto il resto è stato aggiunto.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>Non è stato possibile leggere %Ln cartella, che è stata saltata; tutto il resto è stato aggiunto.</numerusform>
            <numerusform>Non è stato possibile leggere %Ln cartelle, che sono state saltate; tutto il resto è stato aggiunto.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... e %Ln altro.</numerusform>
            <numerusform>... e %Ln altri.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> e </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>il codificatore MP3 LAME %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>il codificatore %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>il decodificatore %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>il multiplexer %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>il demultiplexer %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>il filtro audio %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>Brimtavel non può avviarsi perché le librerie FFmpeg di questo computer non includono %1. Installare le librerie di FFmpeg con il supporto per LAME (su Debian: libavcodec59, libavformat59 e libavfilter8) o reinstallare il programma per risolvere il problema.</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>Spazio esaurito per i nuovi file in “%1” (%2): i file convertiti finora sono completi.</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Spazio esaurito per i nuovi file in “%1” (%2): %Ln file non ancora avviato è stato annullato; i file convertiti finora sono completi.</numerusform>
            <numerusform>Spazio esaurito per i nuovi file in “%1” (%2): %Ln file non ancora avviati sono stati annullati; i file convertiti finora sono completi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Spazio esaurito per i nuovi file in “%1” (%2): %Ln file non ancora avviato è stato annullato; i file convertiti finora sono completi.</numerusform>
            <numerusform>Spazio esaurito per i nuovi file in “%1” (%2): %Ln file non ancora avviati sono stati annullati; i file convertiti finora sono completi.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 non è accessibile.</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>Controllare i permessi di scrittura o selezionare un&apos;altra cartella.</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>ad esempio 8 GB, 700 MB o 3.5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>nessuna dimensione indicata: digitarne una, %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>“%1” non è una dimensione: una dimensione non può essere negativa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>“%1” non è una dimensione: digitare un numero e un&apos;unità, %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>“%1” non è una dimensione: l&apos;unità deve essere B, kB, MB, GB o TB (potenze di 1000, come si vendono chiavette e schede) o KiB, MiB, GiB o TiB (potenze di 1024)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>“%1” è una dimensione troppo grande</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>“%1” non è una dimensione in cui far rientrare i file: deve essere superiore a 0 byte</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>Nella codifica a bitrate variabile (VBR) si sceglie un livello di qualità anziché un bitrate. La dimensione del file di uscita è piuttosto imprevedibile: la nuova dimensione mostrata è solo un&apos;approssimazione.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>La cartella di destinazione “%1” non può essere usata: la cartella personale è sconosciuta. Digitare una cartella che inizia con /.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>La cartella di destinazione “%1” non può essere usata: l&apos;utente “%2” è sconosciuto.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>La cartella di destinazione “%1” non è un percorso completo. Digitare una cartella che inizia con / o ~.</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>: l’albero delle cartelle sotto le cartelle aggiunte e i nomi originali dei file si usano solo in una cartella separata dai file dell’elenco, così che nessun nuovo file possa prendere il posto di una sorgente.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>La cartella di destinazione “%1” è la cartella di file dell’elenco</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>La cartella di destinazione “%1” si trova dentro “%2”, da cui provengono file dell’elenco</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>La cartella di destinazione “%1” contiene “%2”, da cui provengono file dell’elenco</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>Informazioni su Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>Brimtavel per %1 v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel è software libero distribuito sotto la GNU General Public License, versione 3 o successiva, e non ha alcuna garanzia.</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>Questo software usa librerie del progetto FFmpeg sotto la LGPLv2.1 o successiva (FFmpeg in uso: %1)</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>I file MP3 sono codificati da LAME, sotto la LGPLv2 o successiva</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>La finestra è realizzata con Qt %1, sotto la LGPLv3</translation>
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
        <translation>Brimtavel per %1 %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>Aggiungi &amp;file...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>Aggiungi &amp;cartella...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>&amp;Rimuovi file</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>S&amp;vuota elenco</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Avvia</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>&amp;Informazioni su Brimtavel</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>&amp;Rimuovi file selezionato</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>Apri &amp;posizione di destinazione</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>A&amp;nnulla</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Informazioni</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>Selezionare un file per aprire la cartella in cui va il suo nuovo file.</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>Non è stata ancora scelta alcuna cartella di destinazione.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>La cartella “%1” non esiste, né alcuna cartella superiore.</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>Interrompere la conversione e uscire?</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>&amp;Interrompi ed esci</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>&amp;Continua a convertire</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>Formato &amp;MP3 di uscita</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>Stereo &amp;congiunto (se disponibile)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>Adatta a…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>Scegliere il bitrate costante più alto con cui i nuovi file rientrano in una dimensione</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>altri bitrate</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>una qualità VBR</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Ordina per</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>Dimensione &amp;prima | dopo</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>&amp;Avanzamento (per classe)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>&amp;Crescente</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>&amp;Decrescente</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
</context>
</TS>
