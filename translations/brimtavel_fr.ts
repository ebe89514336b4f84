<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>Nettement réduit</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>Environ la même taille</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Plus gros</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valide</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>Fichiers qui seront réduits de plus de 4&#xa0;% environ</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>Fichiers qui garderont à peu près la même taille (au plus 4&#xa0;% environ de moins)</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>Fichiers qui grossiraient au débit choisi</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>Fichiers qui ne sont pas de l’audio MP3 valide et ne seront pas convertis, et fichiers dont la conversion a échoué</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — cliquer pour sélectionner le suivant</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Fichiers&#xa0;:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>brim::TFileListModel</name>
    <message>
        <source>clearly smaller</source>
        <translation>nettement réduit</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>environ la même taille</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>plus gros</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valide</translation>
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
        <translation>Ajuster à</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>Choisir le plus haut débit constant auquel les nouveaux fichiers tiennent dans&#xa0;:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>Une &amp;taille&#xa0;:</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB, 700 MB, 3.5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>L’espace &amp;libre du dossier de sortie</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Ajuster</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>Conserver l’arborescence sous chaque dossier ajouté&#xa0;: Music/Artist/Album/01 Title.mp3 du dossier ajouté Music va dans &lt;dossier de sortie&gt;/Artist/Album/&#xa0;; un fichier ajouté seul va directement dans le dossier de sortie.</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>Conserver les noms de fichiers d’origine&#xa0;: les nouveaux fichiers portent le même nom que leur source, sans «&#xa0;.lite&#xa0;».</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>&amp;Emplacement de sortie</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>Enregistrer dans les dossiers d’&amp;origine</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>Enregistrer &amp;dans&#xa0;: </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>&amp;Conserver la structure des dossiers d’origine</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>So&amp;us les dossiers ajoutés</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>&amp;Noms d’origine</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>&amp;Ignorer les fichiers déjà convertis</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>Un fichier dont le nouveau fichier existe déjà depuis une exécution précédente, avec ses étiquettes et de la même durée que sa source, n’est pas converti à nouveau&#xa0;; s’il a été créé à un autre débit, la question vous est d’abord posée.</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Fichiers MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>Sélectionnez un dossier (les fichiers de tous ses sous-dossiers seront aussi inclus).</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>Choisir un dossier pour les nouveaux fichiers</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>Les convertir quand même, les copier tels quels, ou les ignorer et convertir le reste&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>&amp;Convertir quand même</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>Les &amp;ignorer</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>Copier &amp;tels quels</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>Les &amp;remplacer</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>Les &amp;conserver</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>Convertir quand même s’arrête dès que le disque est plein&#xa0;; les fichiers terminés d’ici là sont complets.</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>Taille totale</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Avant&#xa0;: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Après&#xa0;: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>Qualité VBR 0, qualité maximale</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>Qualité VBR 1, qualité supérieure</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>Qualité VBR 2, haute qualité</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>Qualité VBR 3, haute qualité</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>Qualité VBR 4, haute qualité</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>Qualité VBR 5, qualité moyenne</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>Qualité VBR 6, qualité moyenne</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>Qualité VBR 7, basse qualité</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>Qualité VBR 8, qualité inférieure</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>Qualité VBR 9, qualité minimale</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>Taille avant | après</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>%1 Mb</source>
        <comment>a size in MiB</comment>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <comment>a size in KiB</comment>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 b</source>
        <comment>a size in bytes</comment>
        <translation>%1 o</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>%Ln fichier au total&#xa0;:</numerusform>
            <numerusform>%Ln fichiers au total&#xa0;:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln fichier corrompu</numerusform>
            <numerusform>%Ln fichiers corrompus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln fichier en échec</numerusform>
            <numerusform>%Ln fichiers en échec</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>Avant&#xa0;: %1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>Après&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Recherche… %Ln fichier</numerusform>
            <numerusform>Recherche… %Ln fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>Erreur lors de la réduction du fichier.</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Non valide</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>Déjà fait</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>Ignoré&#xa0;: pas plus petit</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>Nom trop long</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>Dans une autre exécution</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>Copié tel quel</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactif</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>Terminé à %1&#xa0;% (%2/%3)</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>moins d’une minute restante</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>environ %1&#xa0;min restantes</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>environ %1&#xa0;h %2&#xa0;min restantes</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>%Ln converti</numerusform>
            <numerusform>%Ln convertis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>%Ln copié</numerusform>
            <numerusform>%Ln copiés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln déjà fait</numerusform>
            <numerusform>%Ln déjà faits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln en échec</numerusform>
            <numerusform>%Ln en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln ignoré car pas plus petit</numerusform>
            <numerusform>%Ln ignorés car pas plus petits</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln non valide</numerusform>
            <numerusform>%Ln non valides</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln annulé</numerusform>
            <numerusform>%Ln annulés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln laissé à une autre exécution</numerusform>
            <numerusform>%Ln laissés à une autre exécution</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>%Ln fichier inachevé d’une exécution interrompue supprimé</numerusform>
            <numerusform>%Ln fichiers inachevés d’une exécution interrompue supprimés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>%Ln fichier inachevé d’exécutions interrompues supprimé</numerusform>
            <numerusform>%Ln fichiers inachevés d’exécutions interrompues supprimés</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1 (%2&#xa0;% gagnés)</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1 (%2&#xa0;% de plus)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln fichier ne serait pas plus petit au débit choisi.</numerusform>
            <numerusform>%Ln fichiers ne seraient pas plus petits au débit choisi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln fichier ne serait pas plus petit au débit choisi.</numerusform>
            <numerusform>%Ln fichiers ne seraient pas plus petits au débit choisi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln fichier a déjà été converti à %1.</numerusform>
            <numerusform>%Ln fichiers ont déjà été convertis à %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln fichier a déjà été converti à %1.</numerusform>
            <numerusform>%Ln fichiers ont déjà été convertis à %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>Les remplacer par de nouveaux fichiers à %1, ou les conserver et convertir le reste&#xa0;?</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>Les nouveaux fichiers nécessitent environ %1&#xa0;; le dossier de sortie dispose de %2 d’espace libre.</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>Les nouveaux fichiers nécessitent environ %1 sur le disque de «&#xa0;%2&#xa0;»&#xa0;; il dispose de %3 d’espace libre.</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>%Ln fichier nécessite %1 sur %2</numerusform>
            <numerusform>les %Ln fichiers nécessitent %1 sur %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>%Ln fichier nécessite %1 sur %2</numerusform>
            <numerusform>les %Ln fichiers nécessitent %1 sur %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>À %1, %2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>Même à %1, %2&#xa0;: il ne tient pas</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>Même à %1, %2&#xa0;: ils ne tiennent pas</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>Aucun fichier à convertir&#xa0;: rien à ajuster</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>Un dossier n’a pas pu être lu et a été ignoré&#xa0;; tout le reste a été ajouté.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>%Ln dossier n’a pas pu être lu et a été ignoré&#xa0;; tout le reste a été ajouté.</numerusform>
            <numerusform>%Ln dossiers n’ont pas pu être lus et ont été ignorés&#xa0;; tout le reste a été ajouté.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... et %Ln autre.</numerusform>
            <numerusform>... et %Ln autres.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> et </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>l’encodeur MP3 LAME %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>l’encodeur %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>le décodeur %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>le multiplexeur %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>le démultiplexeur %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>le filtre audio %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>Brimtavel ne peut pas démarrer, car il manque %1 aux bibliothèques FFmpeg de cet ordinateur. Installez les bibliothèques de FFmpeg avec la prise en charge de LAME (sous Debian&#xa0;: libavcodec59, libavformat59 et libavfilter8) ou réinstallez le programme pour corriger ce problème.</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>Il ne reste plus d’espace pour les nouveaux fichiers dans «&#xa0;%1&#xa0;» (%2)&#xa0;: les fichiers convertis jusqu’ici sont complets.</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Il ne reste plus d’espace pour les nouveaux fichiers dans «&#xa0;%1&#xa0;» (%2)&#xa0;: %Ln fichier pas encore commencé a été annulé&#xa0;; les fichiers convertis jusqu’ici sont complets.</numerusform>
            <numerusform>Il ne reste plus d’espace pour les nouveaux fichiers dans «&#xa0;%1&#xa0;» (%2)&#xa0;: %Ln fichiers pas encore commencés ont été annulés&#xa0;; les fichiers convertis jusqu’ici sont complets.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Il ne reste plus d’espace pour les nouveaux fichiers dans «&#xa0;%1&#xa0;» (%2)&#xa0;: %Ln fichier pas encore commencé a été annulé&#xa0;; les fichiers convertis jusqu’ici sont complets.</numerusform>
            <numerusform>Il ne reste plus d’espace pour les nouveaux fichiers dans «&#xa0;%1&#xa0;» (%2)&#xa0;: %Ln fichiers pas encore commencés ont été annulés&#xa0;; les fichiers convertis jusqu’ici sont complets.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 n’est pas accessible.</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>Veuillez vérifier vos droits d’écriture ou choisir un autre dossier.</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>par exemple 8 GB, 700 MB ou 3.5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>aucune taille indiquée&#xa0;: saisissez-en une, %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une taille&#xa0;: une taille ne peut pas être négative</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une taille&#xa0;: saisissez un nombre et une unité, %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une taille&#xa0;: l’unité doit être B, kB, MB, GB ou TB (puissances de 1000, comme sont vendues les clés et les cartes) ou KiB, MiB, GiB ou TiB (puissances de 1024)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>«&#xa0;%1&#xa0;» est une taille trop grande</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une taille dans laquelle tenir&#xa0;: elle doit dépasser 0&#xa0;octet</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>En codage à débit variable (VBR), vous choisissez un niveau de qualité au lieu d’un débit. La taille du fichier de sortie est assez imprévisible&#xa0;: la nouvelle taille affichée n’est qu’une approximation.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» ne peut pas être utilisé&#xa0;: votre dossier personnel est inconnu. Saisissez un dossier qui commence par /.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» ne peut pas être utilisé&#xa0;: l’utilisateur «&#xa0;%2&#xa0;» est inconnu.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» n’est pas un chemin complet. Saisissez un dossier qui commence par / ou ~.</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>&#xa0;: l’arborescence sous les dossiers ajoutés et les noms de fichiers d’origine ne servent que dans un dossier à l’écart des fichiers de la liste, afin qu’aucun nouveau fichier ne puisse prendre la place d’une source.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» est le dossier de fichiers de la liste</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» se trouve dans «&#xa0;%2&#xa0;», d’où viennent des fichiers de la liste</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>Le dossier de sortie «&#xa0;%1&#xa0;» contient «&#xa0;%2&#xa0;», d’où viennent des fichiers de la liste</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>À propos de Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>Brimtavel pour %1 v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel est un logiciel libre sous licence GNU General Public License, version&#xa0;3 ou ultérieure&#xa0;; il est fourni sans aucune garantie.</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>Ce logiciel utilise des bibliothèques du projet FFmpeg sous LGPLv2.1 ou ultérieure (FFmpeg utilisé&#xa0;: %1)</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>Les fichiers MP3 sont encodés par LAME, sous LGPLv2 ou ultérieure</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>La fenêtre est réalisée avec Qt %1, sous LGPLv3</translation>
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
        <translation>Brimtavel pour %1 %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>Ajouter des &amp;fichiers...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>Ajouter un d&amp;ossier...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>&amp;Retirer le fichier</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>À &amp;propos de Brimtavel</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>&amp;Retirer le fichier sélectionné</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>Ouvrir l’emp&amp;lacement de sortie</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>Sélectionnez un fichier pour ouvrir le dossier où va son nouveau fichier.</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>Aucun dossier de sortie n’a encore été choisi.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n’existe pas, ni aucun dossier au-dessus.</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>Arrêter la conversion et quitter&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>&amp;Arrêter et quitter</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>&amp;Continuer la conversion</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>Format &amp;MP3 de sortie</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>Stéréo &amp;jointe (si disponible)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>Ajuster à…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>Choisir le plus haut débit constant auquel les nouveaux fichiers tiennent dans une taille donnée</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>d’autres débits</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>une qualité VBR</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Trier par</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>Taille &amp;avant | après</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>&amp;Progression (par classe)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>&amp;Croissant</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>&amp;Décroissant</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
</TS>
