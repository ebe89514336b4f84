<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>Claramente menor</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>Tamaño parecido</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>No válido</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>Archivos que se reducirán más de un 4 %, aproximadamente</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>Archivos que quedarán con un tamaño parecido (como mucho un 4 % menores, aproximadamente)</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>Archivos que aumentarían de tamaño con la tasa elegida</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>Archivos que no son audio MP3 válido y no se convertirán, y archivos cuya conversión falló</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — pulse para seleccionar el siguiente</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Archivos:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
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
        <translation>claramente menor</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>tamaño parecido</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>mayor</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>No válido</translation>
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
        <translation>Ajustar a</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>Elija la tasa constante más alta con la que los archivos nuevos caben en:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>Un &amp;tamaño:</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB, 700 MB, 3,5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>El espacio &amp;libre de la carpeta de salida</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Ajustar</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>Mantener el árbol de carpetas bajo cada carpeta añadida: Music/Artist/Album/01 Title.mp3 de la carpeta añadida Music va a &lt;carpeta de salida&gt;/Artist/Album/; un archivo añadido por sí solo va a la propia carpeta de salida.</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>Mantener los nombres de archivo originales: los archivos nuevos se llaman como sus originales, sin &quot;.lite&quot;.</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>&amp;Ubicación de salida</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>Guardar en las carpetas de &amp;origen</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>Guardar &amp;en: </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>Mantener la es&amp;tructura de carpetas original</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>&amp;Bajo carpetas añadidas</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>&amp;Nombres originales</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>Om&amp;itir los archivos ya convertidos</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>Un archivo cuyo archivo nuevo ya existe de una ejecución anterior, con sus etiquetas y con la misma duración que el original, no se vuelve a convertir; si se creó con otra tasa, se le preguntará antes.</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Archivos MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>Seleccione una carpeta (también se incluirán los archivos de todas sus subcarpetas).</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>Elija una carpeta para los archivos nuevos</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>¿Convertirlos igualmente, copiarlos sin cambios u omitirlos y convertir el resto?</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>&amp;Convertir igualmente</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>&amp;Omitir</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>Copiar &amp;sin cambios</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>&amp;Reemplazar</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>&amp;Conservar</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>Si convierte igualmente, la conversión se detendrá cuando el disco se llene; los archivos terminados hasta entonces estarán completos.</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>Tamaño total</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Original: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Nuevo: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>Calidad VBR 0, calidad máxima</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>Calidad VBR 1, calidad muy alta</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>Calidad VBR 2, calidad alta</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>Calidad VBR 3, calidad alta</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>Calidad VBR 4, calidad alta</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>Calidad VBR 5, calidad media</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>Calidad VBR 6, calidad media</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>Calidad VBR 7, calidad baja</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>Calidad VBR 8, calidad muy baja</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>Calidad VBR 9, calidad mínima</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>Tamaño original | nuevo</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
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
            <numerusform>%Ln archivo en total:</numerusform>
            <numerusform>%Ln archivos en total:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln archivo</numerusform>
            <numerusform>%Ln archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln archivo dañado</numerusform>
            <numerusform>%Ln archivos dañados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln archivo fallido</numerusform>
            <numerusform>%Ln archivos fallidos</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>Original: %1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>Nuevo: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Listando… %Ln archivo</numerusform>
            <numerusform>Listando… %Ln archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>Error al reducir el archivo.</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>No válido</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>Ya convertido</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>Omitido: no es menor</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>Nombre demasiado largo</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>En otra ejecución</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>Copiado sin cambios</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactivo</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>%1% completado (%2/%3)</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>queda menos de un minuto</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>quedan unos %1 min</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>quedan unas %1 h %2 min</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>%Ln convertido</numerusform>
            <numerusform>%Ln convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>%Ln copiado</numerusform>
            <numerusform>%Ln copiados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln ya convertido</numerusform>
            <numerusform>%Ln ya convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln fallido</numerusform>
            <numerusform>%Ln fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln omitido por no ser menor</numerusform>
            <numerusform>%Ln omitidos por no ser menores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln no válido</numerusform>
            <numerusform>%Ln no válidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln cancelado</numerusform>
            <numerusform>%Ln cancelados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln dejado para otra ejecución</numerusform>
            <numerusform>%Ln dejados para otra ejecución</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>se eliminó %Ln archivo sin terminar de una ejecución interrumpida</numerusform>
            <numerusform>se eliminaron %Ln archivos sin terminar de una ejecución interrumpida</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>se eliminó %Ln archivo sin terminar de ejecuciones interrumpidas</numerusform>
            <numerusform>se eliminaron %Ln archivos sin terminar de ejecuciones interrumpidas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1 (%2 % de ahorro)</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1 (%2 % mayor)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln archivo no se reduciría con la tasa elegida.</numerusform>
            <numerusform>%Ln archivos no se reducirían con la tasa elegida.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln archivo no se reduciría con la tasa elegida.</numerusform>
            <numerusform>%Ln archivos no se reducirían con la tasa elegida.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln archivo ya se convirtió antes a %1.</numerusform>
            <numerusform>%Ln archivos ya se convirtieron antes a %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln archivo ya se convirtió antes a %1.</numerusform>
            <numerusform>%Ln archivos ya se convirtieron antes a %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>¿Reemplazarlos por archivos nuevos a %1 o conservarlos y convertir el resto?</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>Los archivos nuevos necesitan unos %1; la carpeta de salida tiene %2 libres.</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>Los archivos nuevos necesitan unos %1 en el disco de &quot;%2&quot;; tiene %3 libres.</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>%Ln archivo necesita %1 de %2</numerusform>
            <numerusform>los %Ln archivos necesitan %1 de %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>%Ln archivo necesita %1 de %2</numerusform>
            <numerusform>los %Ln archivos necesitan %1 de %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>A %1, %2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>Incluso a %1, %2: no cabe</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>Incluso a %1, %2: no caben</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>No hay archivos que convertir: nada que ajustar</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>No se pudo leer una carpeta y se omitió; se añadió todo lo demás.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>No se pudo leer %Ln carpeta y se omitió; se añadió todo lo demás.</numerusform>
            <numerusform>No se pudieron leer %Ln carpetas y se omitieron; se añadió todo lo demás.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... y %Ln más.</numerusform>
            <numerusform>... y %Ln más.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> y </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>el codificador MP3 LAME %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>el codificador %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>el decodificador %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>el multiplexor %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>el demultiplexor %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>el filtro de audio %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>Brimtavel no puede iniciarse porque a las bibliotecas FFmpeg de este equipo les falta %1. Instale las bibliotecas de FFmpeg con soporte para LAME (en Debian: libavcodec59, libavformat59 y libavfilter8) o reinstale el programa para solucionar este problema.</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>No queda espacio para los archivos nuevos en &quot;%1&quot; (%2): los archivos convertidos hasta ahora están completos.</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>No queda espacio para los archivos nuevos en &quot;%1&quot; (%2): se canceló %Ln archivo aún no iniciado; los archivos convertidos hasta ahora están completos.</numerusform>
            <numerusform>No queda espacio para los archivos nuevos en &quot;%1&quot; (%2): se cancelaron %Ln archivos aún no iniciados; los archivos convertidos hasta ahora están completos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>No queda espacio para los archivos nuevos en &quot;%1&quot; (%2): se canceló %Ln archivo aún no iniciado; los archivos convertidos hasta ahora están completos.</numerusform>
            <numerusform>No queda espacio para los archivos nuevos en &quot;%1&quot; (%2): se cancelaron %Ln archivos aún no iniciados; los archivos convertidos hasta ahora están completos.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 no es accesible.</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>Compruebe sus permisos de escritura o seleccione otra carpeta.</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>como 8 GB, 700 MB o 3,5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>no se indicó ningún tamaño: escriba uno %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>&quot;%1&quot; no es un tamaño: un tamaño no puede ser negativo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>&quot;%1&quot; no es un tamaño: escriba un número y una unidad, %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>&quot;%1&quot; no es un tamaño: la unidad debe ser B, kB, MB, GB o TB (potencias de 1000, como se venden las memorias USB y las tarjetas) o KiB, MiB, GiB o TiB (potencias de 1024)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>&quot;%1&quot; es un tamaño demasiado grande</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>&quot;%1&quot; no es un tamaño en el que ajustar: debe ser mayor que 0 bytes</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>En la codificación con tasa de bits variable (VBR) se elige un nivel de calidad en lugar de una tasa de bits. El tamaño del archivo de salida es bastante impredecible; el tamaño nuevo mostrado es solo una aproximación.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>No se puede usar la carpeta de salida &quot;%1&quot;: no se conoce su carpeta personal. Escriba una carpeta que empiece por /.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>No se puede usar la carpeta de salida &quot;%1&quot;: no se conoce el usuario &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>La carpeta de salida &quot;%1&quot; no es una ruta completa. Escriba una carpeta que empiece por / o ~.</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>: el árbol de carpetas bajo las carpetas añadidas y los nombres de archivo originales solo se usan en una carpeta aparte de los archivos de la lista, para que ningún archivo nuevo pueda ocupar el lugar de un original.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>La carpeta de salida &quot;%1&quot; es la carpeta de archivos de la lista</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>La carpeta de salida &quot;%1&quot; está dentro de &quot;%2&quot;, de donde vienen archivos de la lista</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>La carpeta de salida &quot;%1&quot; contiene &quot;%2&quot;, de donde vienen archivos de la lista</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>Acerca de Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>Brimtavel para %1 v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel es software libre bajo la Licencia Pública General de GNU, versión 3 o posterior; se ofrece sin ninguna garantía.</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>Este software usa bibliotecas del proyecto FFmpeg bajo la LGPLv2.1 o posterior (FFmpeg en uso: %1)</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>Los archivos MP3 los codifica LAME, bajo la LGPLv2 o posterior</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>La ventana está hecha con Qt %1, bajo la LGPLv3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Brimtavel para %1 %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>Añadir &amp;archivos...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>Añadir &amp;carpeta...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>&amp;Quitar archivo</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Limpiar lista</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>&amp;Acerca de Brimtavel</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>&amp;Quitar archivo seleccionado</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>Abrir &amp;ubicación de salida</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>A&amp;cerca de</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>Seleccione un archivo para abrir la carpeta a la que va su archivo nuevo.</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>Aún no se ha elegido ninguna carpeta de salida.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>La carpeta &quot;%1&quot; no existe, ni ninguna carpeta por encima de ella.</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>¿Detener la conversión y salir?</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>&amp;Detener y salir</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>&amp;Seguir convirtiendo</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>Formato &amp;MP3 de salida</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>Estéreo &amp;conjunto (si está disponible)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>Ajustar a…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>Elegir la tasa constante más alta con la que los archivos nuevos caben en un tamaño</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>otras tasas</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>una calidad VBR</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Ordenar por</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>&amp;Tamaño original | nuevo</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>&amp;Progreso (por clase)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>As&amp;cendente</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>&amp;Descendente</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Tasa</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
</context>
</TS>
