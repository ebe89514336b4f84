<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>明显缩小</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>大小基本不变</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>变大</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>无效</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>将缩小约 4% 以上的文件</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>大小基本不变的文件（最多缩小约 4%）</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>按所选比特率会变大的文件</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>不是有效 MP3 音频、不会转换的文件，以及转换失败的文件</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — 单击以选中下一个</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>brim::TFileListModel</name>
    <message>
        <source>clearly smaller</source>
        <translation>明显缩小</translation>
    </message>
    <message>
        <source>about as large</source>
        <translation>大小基本不变</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>变大</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
</context>
<context>
    <name>brim::TFitDialog</name>
    <message>
        <source>Fit Into</source>
        <translation>适配容量</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into:</source>
        <translation>选择能让新文件装入以下空间的最高固定比特率：</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>指定大小(&amp;S)：</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB、700 MB、3.5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>输出文件夹的可用空间(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>适配(&amp;T)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>保留每个已添加文件夹之下的文件夹结构：已添加的文件夹 Music 中的 Music/Artist/Album/01 Title.mp3 将保存到 &lt;输出文件夹&gt;/Artist/Album/；单独添加的文件则直接保存到输出文件夹中。</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>保留原始文件名：新文件与其源文件同名，不带“.lite”。</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>输出位置(&amp;L)</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>将新文件保存到原文件夹(&amp;O)</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>将新文件保存到(&amp;T)： </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>保留原始文件夹结构(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>已添加文件夹之下(&amp;B)</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>原始文件名(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>跳过之前已转换的文件(&amp;S)</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>如果某个文件在之前的运行中生成的新文件已经存在，且带有其标签、时长与源文件相同，则不会再次转换；如果该新文件是以其他比特率生成的，会先询问您。</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>选择输出文件夹</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>MP3 文件 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>选择一个文件夹（所有子文件夹中的文件也会包含在内）。</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>选择存放新文件的文件夹</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>仍然转换这些文件、原样复制，还是跳过它们并转换其余文件？</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>仍然转换(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>跳过(&amp;S)</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>原样复制(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>保留(&amp;K)</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>仍然转换时，磁盘一满就会停止；届时已完成的文件是完整的。</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>总大小</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>原： </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>新： </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>VBR 质量 0，最高质量</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>VBR 质量 1，较高质量</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>VBR 质量 2，高质量</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>VBR 质量 3，高质量</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>VBR 质量 4，高质量</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>VBR 质量 5，中等质量</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>VBR 质量 6，中等质量</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>VBR 质量 7，低质量</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>VBR 质量 8，较低质量</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>VBR 质量 9，最低质量</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>目标文件</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>原 | 新大小</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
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
        <translation>%1 字节</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files total:</source>
        <translation>
            <numerusform>共 %Ln 个文件：</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln 个损坏的文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln 个失败的文件</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a list</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>Old: %1</source>
        <translation>原：%1</translation>
    </message>
    <message>
        <source>New: %1</source>
        <translation>新：%1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>正在列出… %Ln 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>缩小文件时出错。</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>之前已完成</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>已跳过：不会变小</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>名称过长</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>正由其他运行转换</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>已原样复制</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>已完成 %1%（%2/%3）</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>剩余不到 1 分钟</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>剩余约 %1 分钟</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>剩余约 %1 小时 %2 分钟</translation>
    </message>
    <message numerus="yes">
        <source>%Ln converted</source>
        <translation>
            <numerusform>已转换 %Ln 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln copied</source>
        <translation>
            <numerusform>已复制 %Ln 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln done before</source>
        <translation>
            <numerusform>%Ln 个之前已完成</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln 个失败</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln 个因不会变小而跳过</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln 个无效</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln cancelled</source>
        <translation>
            <numerusform>%Ln 个已取消</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left to another run</source>
        <translation>
            <numerusform>%Ln 个交由其他运行转换</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>已删除中断的运行留下的 %Ln 个未完成文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>已删除中断的运行留下的 %Ln 个未完成文件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1（节省 %2%）</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1（增大 %2%）</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>按所选比特率，%Ln 个文件不会变小。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>按所选比特率，%Ln 个文件不会变小。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln 个文件之前已按 %1 转换过。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln 个文件之前已按 %1 转换过。</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>用按 %1 生成的新文件替换它们，还是保留它们并转换其余文件？</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>新文件大约需要 %1；输出文件夹的可用空间为 %2。</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>新文件在“%2”所在的磁盘上大约需要 %1；该磁盘的可用空间为 %3。</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>%Ln 个文件需要 %1，上限为 %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>%Ln 个文件需要 %1，上限为 %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>使用 %1 时，%2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>即使使用 %1，%2：仍然放不下</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>即使使用 %1，%2：仍然放不下</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>没有要转换的文件：无需适配</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>有 1 个文件夹无法读取，已跳过；其他内容均已添加。</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>有 %Ln 个文件夹无法读取，已跳过；其他内容均已添加。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... 以及另外 %Ln 个。</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> 和 </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>LAME MP3 编码器 %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>编码器 %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>解码器 %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>复用器 %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>解复用器 %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>音频滤镜 %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>Brimtavel 无法启动，因为此计算机上的 FFmpeg 库缺少 %1。要解决此问题，请安装支持 LAME 的 FFmpeg 库（在 Debian 上：libavcodec59、libavformat59 和 libavfilter8），或重新安装本程序。</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>“%1”中已没有空间存放新文件（%2）：目前已转换的文件是完整的。</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>“%1”中已没有空间存放新文件（%2）：尚未开始的 %Ln 个文件已取消；目前已转换的文件是完整的。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>“%1”中已没有空间存放新文件（%2）：尚未开始的 %Ln 个文件已取消；目前已转换的文件是完整的。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>无法访问 %1。</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>请检查您的写入权限，或选择其他文件夹。</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>例如 8 GB、700 MB 或 3.5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>未指定大小：请输入一个大小，%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>“%1”不是有效的大小：大小不能为负数</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>“%1”不是有效的大小：请输入数字和单位，%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>“%1”不是有效的大小：单位必须是 B、kB、MB、GB 或 TB（1000 的幂，U 盘和存储卡按此标称），或 KiB、MiB、GiB 或 TiB（1024 的幂）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>大小“%1”过大</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>“%1”不能用作适配的大小：必须大于 0 字节</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>在可变比特率（VBR）编码中，您选择的是期望的质量等级而不是比特率。输出文件的大小很难预测，显示的新文件大小仅为估计值。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>无法使用输出文件夹“%1”：您的主文件夹未知。请输入以 / 开头的文件夹。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>无法使用输出文件夹“%1”：用户“%2”未知。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>输出文件夹“%1”不是完整路径。请输入以 / 或 ~ 开头的文件夹。</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>：只有在与列表中文件分开的文件夹中，才会使用添加的文件夹下的目录结构和原始文件名，以免新文件占据源文件的位置。</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>输出文件夹“%1”是列表中文件所在的文件夹</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>输出文件夹“%1”位于“%2”内，而列表中有文件来自该处</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>输出文件夹“%1”包含“%2”，而列表中有文件来自该处</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>关于 Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>适用于 %1 的 Brimtavel v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>Brimtavel 是自由软件，按 GNU 通用公共许可证第 3 版或更高版本授权；不提供任何担保。</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>本软件使用 FFmpeg 项目的库，按 LGPLv2.1 或更高版本授权（当前使用的 FFmpeg：%1）</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>MP3 文件由 LAME 编码，按 LGPLv2 或更高版本授权</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>本窗口使用 Qt %1 制作，按 LGPLv3 授权</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>适用于 %1 的 Brimtavel %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>添加文件(&amp;F)...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>添加文件夹(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>移除文件(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>清空列表(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>开始(&amp;S)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>关于 Brimtavel(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>移除所选文件(&amp;R)</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>打开输出位置(&amp;L)</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>取消(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>请选择一个文件，以打开其新文件所在的文件夹。</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>尚未选择输出文件夹。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>文件夹“%1”及其所有上级文件夹都不存在。</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>要停止转换并退出吗？</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>停止并退出(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>继续转换(&amp;K)</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>输出 MP3 格式(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>联合立体声（如可用）(&amp;J)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>适配容量…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>选择能让新文件装入指定大小的最高固定比特率</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>其他比特率</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>某个 VBR 质量</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>排序方式(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>原 | 新大小(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>进度（按类别）(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Ascending</source>
        <translation>升序(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>降序(&amp;D)</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>比特率</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
</context>
</TS>
