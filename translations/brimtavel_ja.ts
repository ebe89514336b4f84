<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>明らかに小さくなる</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>サイズがほぼ変わらない</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>大きくなる</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>無効</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>約 4% を超えて小さくなるファイル</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>サイズがほぼ変わらないファイル（縮小は最大で約 4%）</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>選択したビットレートでは大きくなるファイル</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>有効な MP3 オーディオではないため変換されないファイル、および変換に失敗したファイル</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — クリックすると次のファイルを選択します</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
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
        <translation>明らかに小さくなる</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>サイズがほぼ変わらない</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>大きくなる</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
</context>
<context>
    <name>brim::TFitDialog</name>
    <message>
        <source>Fit Into</source>
        <translation>サイズに合わせる</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>新しいファイルが次に収まる最高の固定ビットレートを選択します:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>サイズ(&amp;S):</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB、700 MB、3.5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>出力先フォルダーの空き容量(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>合わせる(&amp;T)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>追加した各フォルダー以下のフォルダー構造を保持します: 追加したフォルダー Music 内の Music/Artist/Album/01 Title.mp3 は &lt;出力先フォルダー&gt;/Artist/Album/ に保存されます。単独で追加したファイルは出力先フォルダーそのものに保存されます。</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>元のファイル名を保持します: 新しいファイルには、元のファイルと同じ名前が “.lite” なしで付けられます。</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>出力先(&amp;L)</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>新しいファイルを元のフォルダーに保存(&amp;O)</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>新しいファイルの保存先(&amp;T): </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>元のフォルダー構造を保持(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>追加したフォルダー以下(&amp;B)</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>元のファイル名(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>変換済みのファイルをスキップ(&amp;S)</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>以前の実行で作成された新しいファイルが、タグ付きで元のファイルと同じ長さのまま既にある場合、そのファイルは再変換しません。別のビットレートで作成されていた場合は、先に確認します。</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>出力先フォルダー</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>出力先フォルダーを選択</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3 ファイル (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>フォルダーを選択してください（すべてのサブフォルダー内のファイルも含まれます）。</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>新しいファイルの保存先フォルダーを選択</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>それでも変換しますか、そのままコピーしますか、それともスキップして残りを変換しますか？</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>それでも変換(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>スキップ(&amp;S)</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>そのままコピー(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>置き換え(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>保持(&amp;K)</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>それでも変換すると、ディスクがいっぱいになった時点で停止します。それまでに完了したファイルは完全です。</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>合計サイズ</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>元: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>新: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>VBR 品質 0、最高品質</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>VBR 品質 1、より高品質</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>VBR 品質 2、高品質</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>VBR 品質 3、高品質</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>VBR 品質 4、高品質</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>VBR 品質 5、標準品質</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>VBR 品質 6、標準品質</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>VBR 品質 7、低品質</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>VBR 品質 8、より低品質</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>VBR 品質 9、最低品質</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>出力ファイル</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>元 | 新サイズ</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進捗</translation>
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
        <translation>%1 バイト</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>合計 %Ln 個のファイル:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln 個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln 個の破損したファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln 個の失敗したファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>元: %1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>新: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>一覧を作成中… %Ln 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>ファイルの縮小に失敗しました。</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>変換済み</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>スキップ: 小さくならない</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>別の実行で変換中</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>そのままコピー済み</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>%1% 完了（%2/%3）</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>残り 1 分未満</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>残り約 %1 分</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>残り約 %1 時間 %2 分</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>%Ln 個を変換</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>%Ln 個をコピー</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln 個は変換済み</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln 個が失敗</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln 個は小さくならないためスキップ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln 個が無効</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln 個をキャンセル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln 個は別の実行に委ねました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>中断された実行の未完成ファイル %Ln 個を削除</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>中断された実行の未完成ファイル %Ln 個を削除</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1（%2% 削減）</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1（%2% 増加）</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>選択したビットレートでは、%Ln 個のファイルは小さくなりません。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>選択したビットレートでは、%Ln 個のファイルは小さくなりません。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln 個のファイルは以前 %1 で変換されています。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln 個のファイルは以前 %1 で変換されています。</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>%1 の新しいファイルで置き換えますか、それとも保持して残りを変換しますか？</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>新しいファイルには約 %1 が必要ですが、出力先フォルダーの空き容量は %2 です。</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>新しいファイルには “%2” のディスク上に約 %1 が必要ですが、空き容量は %3 です。</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>%Ln 個のファイルに %1 が必要（上限 %2）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>%Ln 個のファイルに %1 が必要（上限 %2）</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>%1 では、%2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>%1 でも、%2: 収まりません</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>%1 でも、%2: 収まりません</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>変換するファイルがありません: 合わせる対象がありません</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>1 個のフォルダーを読み込めなかったため、スキップしました。それ以外はすべて追加しました。</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>%Ln 個のフォルダーを読み込めなかったため、スキップしました。それ以外はすべて追加しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... ほか %Ln 個。</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>LAME MP3 エンコーダー %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>エンコーダー %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>デコーダー %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>マルチプレクサー %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>デマルチプレクサー %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>オーディオフィルター %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>このコンピューターの FFmpeg ライブラリに %1 がないため、Brimtavel を起動できません。この問題を解決するには、LAME に対応した FFmpeg のライブラリ（Debian では libavcodec59、libavformat59、libavfilter8）をインストールするか、プログラムを再インストールしてください。</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>“%1” に新しいファイル用の空き容量がありません（%2）: これまでに変換したファイルは完全です。</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>“%1” に新しいファイル用の空き容量がありません（%2）: まだ開始していない %Ln 個のファイルはキャンセルしました。これまでに変換したファイルは完全です。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>“%1” に新しいファイル用の空き容量がありません（%2）: まだ開始していない %Ln 個のファイルはキャンセルしました。これまでに変換したファイルは完全です。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 にアクセスできません。</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>書き込み権限を確認するか、別のフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>8 GB、700 MB、3.5 GiB など</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>サイズが指定されていません: サイズを入力してください（%1）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>“%1” はサイズではありません: サイズに負の値は指定できません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>“%1” はサイズではありません: 数値と単位を入力してください（%2）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>“%1” はサイズではありません: 単位は B、kB、MB、GB、TB（USB メモリーやメモリーカードの表記と同じ 1000 の累乗）または KiB、MiB、GiB、TiB（1024 の累乗）にしてください</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>“%1” はサイズが大きすぎます</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>“%1” は合わせるサイズとして使えません: 0 バイトより大きくしてください</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>可変ビットレート（VBR）エンコードでは、ビットレートの代わりに目標とする品質レベルを選択します。出力ファイルのサイズは予測が難しく、表示される新しいファイルのサイズは概算にすぎません。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>出力先フォルダー “%1” は使用できません: ホームフォルダーが不明です。/ で始まるフォルダーを入力してください。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>出力先フォルダー “%1” は使用できません: ユーザー “%2” が不明です。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>出力先フォルダー “%1” は完全なパスではありません。/ または ~ で始まるフォルダーを入力してください。</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>: 追加したフォルダー以下のフォルダー構成と元のファイル名は、新しいファイルが元のファイルの場所を奪わないよう、リストのファイルとは別のフォルダーでのみ使われます。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>出力先フォルダー “%1” はリストのファイルがあるフォルダーです</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>出力先フォルダー “%1” は “%2” の中にあり、リストのファイルはそこから来ています</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>出力先フォルダー “%1” は “%2” を含み、リストのファイルはそこから来ています</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>Brimtavel について</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>%1 版 Brimtavel v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel は GNU General Public License バージョン 3 以降のもとで提供されるフリーソフトウェアです。一切の保証はありません。</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>このソフトウェアは LGPLv2.1 以降のもとで FFmpeg プロジェクトのライブラリを使用しています（使用中の FFmpeg: %1）</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>MP3 ファイルは LGPLv2 以降のもとで提供される LAME でエンコードされます</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>このウィンドウは LGPLv3 のもとで提供される Qt %1 で作成されています</translation>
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
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>Brimtavel for %1 %2</source>
        <translation>%1 版 Brimtavel %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>ファイルを追加(&amp;F)...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>フォルダーを追加(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>ファイルを取り除く(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>リストをクリア(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>Brimtavel について(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>選択したファイルを取り除く(&amp;R)</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>出力先を開く(&amp;L)</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>キャンセル(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>情報(&amp;A)</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>ファイルを選択すると、その新しいファイルの保存先フォルダーを開けます。</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>出力先フォルダーがまだ選択されていません。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>フォルダー “%1” も、その上位のフォルダーも存在しません。</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>変換を停止して終了しますか？</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>停止して終了(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>変換を続行(&amp;K)</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>出力 MP3 形式(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>ジョイントステレオ（利用可能な場合）(&amp;J)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>サイズに合わせる…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>新しいファイルが指定のサイズに収まる最高の固定ビットレートを選択します</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>別のビットレート</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>VBR 品質</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>並べ替え(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>元 | 新サイズ(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>進捗（クラス別）(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>昇順(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>降順(&amp;D)</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>ビットレート</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進捗</translation>
    </message>
</context>
</TS>
