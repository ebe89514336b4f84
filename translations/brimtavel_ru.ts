<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>Заметно меньше</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>Примерно того же размера</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Больше</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Некорректный</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>Файлы, которые уменьшатся более чем примерно на 4 %</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>Файлы, размер которых почти не изменится (уменьшение не более чем примерно на 4 %)</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>Файлы, которые станут больше при выбранном битрейте</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>Файлы, которые не являются корректным аудио MP3 и не будут преобразованы, а также файлы, которые не удалось преобразовать</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — щёлкните, чтобы выбрать следующий</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Файлы:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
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
        <translation>заметно меньше</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>примерно того же размера</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>больше</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Некорректный</translation>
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
        <translation>Уместить в</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>Выбрать наибольший постоянный битрейт, при котором новые файлы уместятся в:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>&amp;Размер:</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB, 700 MB, 3,5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>&amp;Свободное место в папке назначения</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Уместить</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>Сохранять структуру папок ниже каждой добавленной папки: Музыка/Исполнитель/Альбом/01 Название.mp3 из добавленной папки Музыка попадает в &lt;папка назначения&gt;/Исполнитель/Альбом/; файл, добавленный отдельно, попадает прямо в папку назначения.</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>Сохранять исходные имена файлов: новые файлы называются так же, как исходные, без &quot;.lite&quot;.</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>&amp;Место сохранения</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>Сохранять новые файлы в ис&amp;ходных папках</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>Сохранять новые файлы &amp;в: </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>Сохранять с&amp;труктуру папок</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>&amp;Ниже добавленных папок</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>Исходные &amp;имена</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>Пропускать &amp;ранее преобразованные</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>Файл, новый файл которого уже есть после прошлого запуска — с тегами и той же длительности, что и исходный, — повторно не преобразуется; если новый файл был создан с другим битрейтом, сначала будет задан вопрос.</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Папка назначения</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Выбрать папку назначения</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>Добавить файлы</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Файлы MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>Выберите папку (файлы во всех вложенных папках тоже будут добавлены).</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>Выберите папку для новых файлов</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>Всё равно преобразовать их, скопировать без изменений или пропустить и преобразовать остальные?</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>&amp;Всё равно преобразовать</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>&amp;Пропустить</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>&amp;Копировать без изменений</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>Ос&amp;тавить</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>Если всё равно преобразовать, работа остановится, когда диск заполнится; готовые к этому времени файлы будут целыми.</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>Общий размер</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Старый: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Новый: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>Качество VBR 0, наивысшее</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>Качество VBR 1, очень высокое</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>Качество VBR 2, высокое</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>Качество VBR 3, высокое</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>Качество VBR 4, высокое</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>Качество VBR 5, среднее</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>Качество VBR 6, среднее</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>Качество VBR 7, низкое</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>Качество VBR 8, очень низкое</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>Качество VBR 9, наинизшее</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>Новый файл</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>Размер до | после</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Прогресс</translation>
    </message>
    <message>
        <source>%1 Mb</source>
        <comment>a size in MiB</comment>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <comment>a size in KiB</comment>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 b</source>
        <comment>a size in bytes</comment>
        <translation>%1 Б</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>Всего %Ln файл:</numerusform>
            <numerusform>Всего %Ln файла:</numerusform>
            <numerusform>Всего %Ln файлов:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln файл</numerusform>
            <numerusform>%Ln файла</numerusform>
            <numerusform>%Ln файлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln повреждённый файл</numerusform>
            <numerusform>%Ln повреждённых файла</numerusform>
            <numerusform>%Ln повреждённых файлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln файл с ошибкой</numerusform>
            <numerusform>%Ln файла с ошибкой</numerusform>
            <numerusform>%Ln файлов с ошибкой</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>Старый: %1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>Новый: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Поиск… %Ln файл</numerusform>
            <numerusform>Поиск… %Ln файла</numerusform>
            <numerusform>Поиск… %Ln файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>Ошибка при сжатии файла.</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Некорректный</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>Уже готов</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>Пропущен: не меньше</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>Слишком длинное имя</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>В другом запуске</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>Скопирован без изменений</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>Выполнено %1% (%2/%3)</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>осталось меньше минуты</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>осталось около %1 мин</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>осталось около %1 ч %2 мин</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>Преобразовано: %Ln</numerusform>
            <numerusform>Преобразовано: %Ln</numerusform>
            <numerusform>Преобразовано: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>скопировано: %Ln</numerusform>
            <numerusform>скопировано: %Ln</numerusform>
            <numerusform>скопировано: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>уже готово: %Ln</numerusform>
            <numerusform>уже готово: %Ln</numerusform>
            <numerusform>уже готово: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>с ошибкой: %Ln</numerusform>
            <numerusform>с ошибкой: %Ln</numerusform>
            <numerusform>с ошибкой: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>пропущено (не меньше): %Ln</numerusform>
            <numerusform>пропущено (не меньше): %Ln</numerusform>
            <numerusform>пропущено (не меньше): %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>некорректных: %Ln</numerusform>
            <numerusform>некорректных: %Ln</numerusform>
            <numerusform>некорректных: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>отменено: %Ln</numerusform>
            <numerusform>отменено: %Ln</numerusform>
            <numerusform>отменено: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>оставлено другому запуску: %Ln</numerusform>
            <numerusform>оставлено другому запуску: %Ln</numerusform>
            <numerusform>оставлено другому запуску: %Ln</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>удалён %Ln незавершённый файл прерванного запуска</numerusform>
            <numerusform>удалено %Ln незавершённых файла прерванного запуска</numerusform>
            <numerusform>удалено %Ln незавершённых файлов прерванного запуска</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>удалён %Ln незавершённый файл прерванных запусков</numerusform>
            <numerusform>удалено %Ln незавершённых файла прерванных запусков</numerusform>
            <numerusform>удалено %Ln незавершённых файлов прерванных запусков</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1 (сэкономлено %2 %)</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1 (больше на %2 %)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln файл не станет меньше при выбранном битрейте.</numerusform>
            <numerusform>%Ln файла не станут меньше при выбранном битрейте.</numerusform>
            <numerusform>%Ln файлов не станут меньше при выбранном битрейте.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln файл не станет меньше при выбранном битрейте.</numerusform>
            <numerusform>%Ln файла не станут меньше при выбранном битрейте.</numerusform>
            <numerusform>%Ln файлов не станут меньше при выбранном битрейте.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln файл уже был преобразован ранее (%1).</numerusform>
            <numerusform>%Ln файла уже были преобразованы ранее (%1).</numerusform>
            <numerusform>%Ln файлов уже были преобразованы ранее (%1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln файл уже был преобразован ранее (%1).</numerusform>
            <numerusform>%Ln файла уже были преобразованы ранее (%1).</numerusform>
            <numerusform>%Ln файлов уже были преобразованы ранее (%1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>Заменить их новыми файлами (%1) или оставить и преобразовать остальные?</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>Новым файлам нужно около %1; в папке назначения свободно %2.</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>Новым файлам нужно около %1 на диске, где находится &quot;%2&quot;; там свободно %3.</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>для %Ln файла нужно %1 из %2</numerusform>
            <numerusform>для %Ln файлов нужно %1 из %2</numerusform>
            <numerusform>для %Ln файлов нужно %1 из %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>для %Ln файла нужно %1 из %2</numerusform>
            <numerusform>для %Ln файлов нужно %1 из %2</numerusform>
            <numerusform>для %Ln файлов нужно %1 из %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>При %1 %2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>Даже при %1 %2: файл не помещается</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>Даже при %1 %2: файлы не помещаются</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>Нет файлов для преобразования: нечего подбирать</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>Одну папку не удалось прочитать, она пропущена; всё остальное добавлено.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>%Ln папку не удалось прочитать, она пропущена; всё остальное добавлено.</numerusform>
            <numerusform>%Ln папки не удалось прочитать, они пропущены; всё остальное добавлено.</numerusform>
            <numerusform>%Ln папок не удалось прочитать, они пропущены; всё остальное добавлено.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... и ещё %Ln.</numerusform>
            <numerusform>... и ещё %Ln.</numerusform>
            <numerusform>... и ещё %Ln.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> и </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>кодировщик LAME MP3 %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>кодировщик %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>декодер %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>мультиплексор %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>демультиплексор %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>аудиофильтр %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>Brimtavel не может запуститься: в библиотеках FFmpeg на этом компьютере отсутствуют компоненты: %1. Установите библиотеки FFmpeg с поддержкой LAME (в Debian: libavcodec59, libavformat59 и libavfilter8) или переустановите программу, чтобы устранить проблему.</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>Не осталось места для новых файлов в &quot;%1&quot; (%2): уже преобразованные файлы полностью готовы.</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Не осталось места для новых файлов в &quot;%1&quot; (%2): %Ln ещё не начатый файл отменён; уже преобразованные файлы полностью готовы.</numerusform>
            <numerusform>Не осталось места для новых файлов в &quot;%1&quot; (%2): %Ln ещё не начатых файла отменены; уже преобразованные файлы полностью готовы.</numerusform>
            <numerusform>Не осталось места для новых файлов в &quot;%1&quot; (%2): %Ln ещё не начатых файлов отменены; уже преобразованные файлы полностью готовы.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Не осталось места для новых файлов в &quot;%1&quot; (%2): %Ln ещё не начатый файл отменён; уже преобразованные файлы полностью готовы.</numerusform>
            <numerusform>Не осталось места для новых файлов в &quot;%1&quot; (%2): %Ln ещё не начатых файла отменены; уже преобразованные файлы полностью готовы.</numerusform>
            <numerusform>Не осталось места для новых файлов в &quot;%1&quot; (%2): %Ln ещё не начатых файлов отменены; уже преобразованные файлы полностью готовы.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 недоступен.</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>Проверьте права на запись или выберите другую папку.</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>например, 8 GB, 700 MB или 3,5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>размер не указан: введите его, %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>&quot;%1&quot; — не размер: размер не может быть отрицательным</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>&quot;%1&quot; — не размер: введите число и единицу, %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>&quot;%1&quot; — не размер: единица должна быть B, kB, MB, GB или TB (степени 1000, как у флешек и карт памяти в продаже) или KiB, MiB, GiB или TiB (степени 1024)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>&quot;%1&quot; — слишком большой размер</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>&quot;%1&quot; не подходит: размер должен быть больше 0 байт</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>При кодировании с переменным битрейтом (VBR) вместо битрейта выбирается желаемый уровень качества. Размер выходного файла трудно предсказать, показанный новый размер — лишь приблизительная оценка.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>Папку назначения &quot;%1&quot; нельзя использовать: домашняя папка неизвестна. Введите папку, начинающуюся с /.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>Папку назначения &quot;%1&quot; нельзя использовать: пользователь &quot;%2&quot; неизвестен.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>Папка назначения &quot;%1&quot; указана не полным путём. Введите папку, начинающуюся с / или ~.</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>: структура папок ниже добавленных папок и исходные имена файлов используются только в папке отдельно от файлов списка, чтобы ни один новый файл не занял место исходного.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>Папка назначения &quot;%1&quot; — папка файлов из списка</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>Папка назначения &quot;%1&quot; находится внутри &quot;%2&quot;, откуда взяты файлы списка</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>Папка назначения &quot;%1&quot; содержит &quot;%2&quot;, откуда взяты файлы списка</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>О программе Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>Brimtavel для %1 v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel — свободное программное обеспечение под лицензией GNU General Public License версии 3 или более поздней; оно поставляется без каких-либо гарантий.</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>Эта программа использует библиотеки проекта FFmpeg под лицензией LGPLv2.1 или более поздней (используемая версия FFmpeg: %1)</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>Файлы MP3 кодируются с помощью LAME под лицензией LGPLv2 или более поздней</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>Окно создано с помощью Qt %1 под лицензией LGPLv3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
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
        <translation>Brimtavel для %1 %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>Добавить &amp;файлы...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>Добавить &amp;папку...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>&amp;Убрать файл</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Очистить список</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Начать</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>&amp;О программе Brimtavel</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>&amp;Убрать выбранный файл</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>Открыть &amp;место сохранения</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>О&amp;тменить</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>Выберите файл, чтобы открыть папку, в которую попадёт его новый файл.</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>Папка назначения ещё не выбрана.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>Папка &quot;%1&quot; не существует, как и ни одна папка над ней.</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>Остановить преобразование и выйти?</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>&amp;Остановить и выйти</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>&amp;Продолжить преобразование</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>Выходной форм&amp;ат MP3</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>Объединённое &amp;стерео (если доступно)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>Уместить в…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>Выбрать наибольший постоянный битрейт, при котором новые файлы уместятся в заданный размер</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>с другими битрейтами</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>с качеством VBR</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Сортировать по</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>&amp;Размер до | после</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>&amp;Прогресс (по классу)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>По &amp;возрастанию</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>По &amp;убыванию</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Прогресс</translation>
    </message>
</context>
</TS>
