<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>brim::ClassSymbol</name>
    <message>
        <source>Clearly smaller</source>
        <translation>Claramente menor</translation>
    </message>
    <message>
        <source>About as large</source>
        <translation>Tamanho parecido</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Maior</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Inválido</translation>
    </message>
</context>
<context>
    <name>brim::TCounterRow</name>
    <message>
        <source>Files that will get smaller by more than about 4 %</source>
        <translation>Arquivos que ficarão mais de 4 % menores, aproximadamente</translation>
    </message>
    <message>
        <source>Files that will stay about the same size (at most about 4 % smaller)</source>
        <translation>Arquivos que ficarão com tamanho parecido (no máximo cerca de 4 % menores)</translation>
    </message>
    <message>
        <source>Files that would get larger at the chosen rate</source>
        <translation>Arquivos que ficariam maiores na taxa escolhida</translation>
    </message>
    <message>
        <source>Files that are not valid MP3 audio and will not be converted, and files whose conversion failed</source>
        <translation>Arquivos que não são áudio MP3 válido e não serão convertidos, e arquivos cuja conversão falhou</translation>
    </message>
    <message>
        <source>%1 — click to select the next one</source>
        <translation>%1 — clique para selecionar o próximo</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Arquivos:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhum</translation>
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
        <translation>tamanho parecido</translation>
    </message>
    <message>
        <source>larger</source>
        <translation>maior</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Inválido</translation>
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
        <translation>Escolha a maior taxa constante com a qual os novos arquivos cabem em:</translation>
    </message>
    <message>
        <source>A &amp;size:</source>
        <translation>Um &amp;tamanho:</translation>
    </message>
    <message>
        <source>8 GB, 700 MB, 3.5 GiB</source>
        <translation>8 GB, 700 MB, 3,5 GiB</translation>
    </message>
    <message>
        <source>The &amp;free space of the output folder</source>
        <translation>O espaço &amp;livre da pasta de saída</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Ajustar</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
</context>
<context>
    <name>brim::TOutputLocationGroup</name>
    <message>
        <source>Keep the folder tree below each added folder: Music/Artist/Album/01 Title.mp3 from the added folder Music goes to &lt;output folder&gt;/Artist/Album/; a file added on its own goes to the output folder itself.</source>
        <translation>Manter a árvore de pastas abaixo de cada pasta adicionada: Music/Artist/Album/01 Title.mp3 da pasta adicionada Music vai para &lt;pasta de saída&gt;/Artist/Album/; um arquivo adicionado sozinho vai para a própria pasta de saída.</translation>
    </message>
    <message>
        <source>Keep the original file names: the new files are named as their sources are, without &quot;.lite&quot;.</source>
        <translation>Manter os nomes de arquivo originais: os novos arquivos recebem o nome dos originais, sem &quot;.lite&quot;.</translation>
    </message>
    <message>
        <source>Output &amp;Location</source>
        <translation>&amp;Local de saída</translation>
    </message>
    <message>
        <source>Save new files to their &amp;original folders</source>
        <translation>Salvar nas pastas de &amp;origem</translation>
    </message>
    <message>
        <source>Save new files &amp;to: </source>
        <translation>Salvar &amp;em: </translation>
    </message>
    <message>
        <source>&amp;Keep the original folder structure</source>
        <translation>Manter a es&amp;trutura de pastas original</translation>
    </message>
    <message>
        <source>&amp;Below added folders</source>
        <translation>A&amp;baixo das pastas adicionadas</translation>
    </message>
    <message>
        <source>Original &amp;names</source>
        <translation>&amp;Nomes originais</translation>
    </message>
    <message>
        <source>&amp;Skip files converted before</source>
        <translation>&amp;Pular arquivos já convertidos</translation>
    </message>
    <message>
        <source>A file whose own new file is already there from an earlier run, with its tags and as long as its source, is not converted again; if it was made at another rate, you are asked first.</source>
        <translation>Um arquivo cujo novo arquivo já existe de uma execução anterior, com suas etiquetas e com a mesma duração do original, não é convertido novamente; se ele foi criado em outra taxa, você será consultado antes.</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Escolher a pasta de saída</translation>
    </message>
</context>
<context>
    <name>brim::TPrompts</name>
    <message>
        <source>Add Files</source>
        <translation>Adicionar arquivos</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)</source>
        <translation>Arquivos MP3 (*.mp3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Select a folder (files in all subdirectories will be included as well).</source>
        <translation>Selecione uma pasta (os arquivos de todas as subpastas também serão incluídos).</translation>
    </message>
    <message>
        <source>Choose a folder for new files</source>
        <translation>Escolha uma pasta para os novos arquivos</translation>
    </message>
    <message>
        <source>Convert them anyway, copy them unchanged, or skip them and convert the rest?</source>
        <translation>Convertê-los mesmo assim, copiá-los sem alterações ou pulá-los e converter o restante?</translation>
    </message>
    <message>
        <source>&amp;Convert Anyway</source>
        <translation>&amp;Converter mesmo assim</translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>&amp;Pular</translation>
    </message>
    <message>
        <source>Copy &amp;Unchanged</source>
        <translation>Copiar &amp;sem alterações</translation>
    </message>
    <message>
        <source>&amp;Replace Them</source>
        <translation>&amp;Substituir</translation>
    </message>
    <message>
        <source>&amp;Keep Them</source>
        <translation>&amp;Manter</translation>
    </message>
    <message>
        <source>Converting anyway stops once the disk is full; the files finished by then are complete.</source>
        <translation>Ao converter mesmo assim, a conversão para quando o disco ficar cheio; os arquivos terminados até então estarão completos.</translation>
    </message>
</context>
<context>
    <name>brim::TSizeMeters</name>
    <message>
        <source>Total Size</source>
        <translation>Tamanho total</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Original: </translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Novo: </translation>
    </message>
</context>
<context>
    <name>brim::TWindowTexts</name>
    <message>
        <source>VBR Quality 0, Highest Quality</source>
        <translation>Qualidade VBR 0, qualidade máxima</translation>
    </message>
    <message>
        <source>VBR Quality 1, Higher Quality</source>
        <translation>Qualidade VBR 1, qualidade muito alta</translation>
    </message>
    <message>
        <source>VBR Quality 2, High Quality</source>
        <translation>Qualidade VBR 2, qualidade alta</translation>
    </message>
    <message>
        <source>VBR Quality 3, High Quality</source>
        <translation>Qualidade VBR 3, qualidade alta</translation>
    </message>
    <message>
        <source>VBR Quality 4, High Quality</source>
        <translation>Qualidade VBR 4, qualidade alta</translation>
    </message>
    <message>
        <source>VBR Quality 5, Average Quality</source>
        <translation>Qualidade VBR 5, qualidade média</translation>
    </message>
    <message>
        <source>VBR Quality 6, Average Quality</source>
        <translation>Qualidade VBR 6, qualidade média</translation>
    </message>
    <message>
        <source>VBR Quality 7, Low Quality</source>
        <translation>Qualidade VBR 7, qualidade baixa</translation>
    </message>
    <message>
        <source>VBR Quality 8, Lower Quality</source>
        <translation>Qualidade VBR 8, qualidade muito baixa</translation>
    </message>
    <message>
        <source>VBR Quality 9, Lowest Quality</source>
        <translation>Qualidade VBR 9, qualidade mínima</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Dest file</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Old | New size</source>
        <translation>Tamanho original | novo</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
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
            <numerusform>%Ln arquivo no total:</numerusform>
            <numerusform>%Ln arquivos no total:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln arquivo</numerusform>
            <numerusform>%Ln arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln corrupted files</source>
        <translation>
            <numerusform>%Ln arquivo corrompido</numerusform>
            <numerusform>%Ln arquivos corrompidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed files</source>
        <translation>
            <numerusform>%Ln arquivo com falha</numerusform>
            <numerusform>%Ln arquivos com falha</numerusform>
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
        <translation>Novo: %1</translation>
    </message>
    <message numerus="yes">
        <source>Listing… %Ln files</source>
        <translation>
            <numerusform>Listando… %Ln arquivo</numerusform>
            <numerusform>Listando… %Ln arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>mp3</source>
        <comment>the type of a usable row</comment>
        <translation>mp3</translation>
    </message>
    <message>
        <source>Error resizing file.</source>
        <translation>Erro ao reduzir o arquivo.</translation>
    </message>
    <message>
        <source>Not valid</source>
        <translation>Inválido</translation>
    </message>
    <message>
        <source>%1 | %2</source>
        <comment>old size | new size</comment>
        <translation>%1 | %2</translation>
    </message>
    <message>
        <source>Done before</source>
        <translation>Já convertido</translation>
    </message>
    <message>
        <source>Skipped: not smaller</source>
        <translation>Pulado: não fica menor</translation>
    </message>
    <message>
        <source>Name too long</source>
        <translation>Nome muito longo</translation>
    </message>
    <message>
        <source>In another run</source>
        <translation>Em outra execução</translation>
    </message>
    <message>
        <source>Copied unchanged</source>
        <translation>Copiado sem alterações</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ocioso</translation>
    </message>
    <message>
        <source>%1% completed (%2/%3)</source>
        <translation>%1% concluído (%2/%3)</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>falta menos de um minuto</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>faltam cerca de %1 min</translation>
    </message>
    <message>
        <source>about %1 h %2 min left</source>
        <translation>faltam cerca de %1 h %2 min</translation>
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
            <numerusform>%Ln já convertido</numerusform>
            <numerusform>%Ln já convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln com falha</numerusform>
            <numerusform>%Ln com falha</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln skipped as not smaller</source>
        <translation>
            <numerusform>%Ln pulado por não ficar menor</numerusform>
            <numerusform>%Ln pulados por não ficarem menores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln not valid</source>
        <translation>
            <numerusform>%Ln inválido</numerusform>
            <numerusform>%Ln inválidos</numerusform>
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
            <numerusform>%Ln deixado para outra execução</numerusform>
            <numerusform>%Ln deixados para outra execução</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished file of a stopped run removed</source>
        <translation>
            <numerusform>%Ln arquivo inacabado de uma execução interrompida removido</numerusform>
            <numerusform>%Ln arquivos inacabados de uma execução interrompida removidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unfinished files of stopped runs removed</source>
        <translation>
            <numerusform>%Ln arquivo inacabado de execuções interrompidas removido</numerusform>
            <numerusform>%Ln arquivos inacabados de execuções interrompidas removidos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 — %2 → %3</source>
        <comment>the counts — the old size → the new size</comment>
        <translation>%1 — %2 → %3</translation>
    </message>
    <message>
        <source>%1 (%2 % saved)</source>
        <translation>%1 (%2 % de economia)</translation>
    </message>
    <message>
        <source>%1 (%2 % larger)</source>
        <translation>%1 (%2 % maior)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln file would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln arquivo não ficaria menor na taxa escolhida.</numerusform>
            <numerusform>%Ln arquivos não ficariam menores na taxa escolhida.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files would not get smaller at the chosen rate.</source>
        <translation>
            <numerusform>%Ln arquivo não ficaria menor na taxa escolhida.</numerusform>
            <numerusform>%Ln arquivos não ficariam menores na taxa escolhida.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file was converted before at %1.</source>
        <translation>
            <numerusform>%Ln arquivo já foi convertido antes em %1.</numerusform>
            <numerusform>%Ln arquivos já foram convertidos antes em %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were converted before at %1.</source>
        <translation>
            <numerusform>%Ln arquivo já foi convertido antes em %1.</numerusform>
            <numerusform>%Ln arquivos já foram convertidos antes em %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace them with new files at %1, or keep them and convert the rest?</source>
        <translation>Substituí-los por novos arquivos em %1 ou mantê-los e converter o restante?</translation>
    </message>
    <message>
        <source>The new files need about %1; the output folder has %2 free.</source>
        <translation>Os novos arquivos precisam de cerca de %1; a pasta de saída tem %2 livres.</translation>
    </message>
    <message>
        <source>The new files need about %1 on the disk of &quot;%2&quot;; it has %3 free.</source>
        <translation>Os novos arquivos precisam de cerca de %1 no disco de &quot;%2&quot;; ele tem %3 livres.</translation>
    </message>
    <message numerus="yes">
        <source>the %Ln file needs %1 of %2</source>
        <translation>
            <numerusform>%Ln arquivo precisa de %1 de %2</numerusform>
            <numerusform>os %Ln arquivos precisam de %1 de %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %Ln files need %1 of %2</source>
        <translation>
            <numerusform>%Ln arquivo precisa de %1 de %2</numerusform>
            <numerusform>os %Ln arquivos precisam de %1 de %2</numerusform>
        </translation>
    </message>
    <message>
        <source>At %1 %2</source>
        <translation>Em %1, %2</translation>
    </message>
    <message>
        <source>Even at %1 %2: it does not fit</source>
        <translation>Mesmo em %1, %2: não cabe</translation>
    </message>
    <message>
        <source>Even at %1 %2: they do not fit</source>
        <translation>Mesmo em %1, %2: não cabem</translation>
    </message>
    <message>
        <source>No files to convert: nothing to fit</source>
        <translation>Nenhum arquivo para converter: nada para ajustar</translation>
    </message>
    <message>
        <source>One folder could not be read and was skipped; everything else was added.</source>
        <translation>Uma pasta não pôde ser lida e foi pulada; todo o resto foi adicionado.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders could not be read and were skipped; everything else was added.</source>
        <translation>
            <numerusform>%Ln pasta não pôde ser lida e foi pulada; todo o resto foi adicionado.</numerusform>
            <numerusform>%Ln pastas não puderam ser lidas e foram puladas; todo o resto foi adicionado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %Ln more.</source>
        <translation>
            <numerusform>... e mais %Ln.</numerusform>
            <numerusform>... e mais %Ln.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <comment>the last two names of a list</comment>
        <translation> e </translation>
    </message>
    <message>
        <source>the LAME MP3 encoder %1</source>
        <translation>o codificador MP3 LAME %1</translation>
    </message>
    <message>
        <source>the encoder %1</source>
        <translation>o codificador %1</translation>
    </message>
    <message>
        <source>the decoder %1</source>
        <translation>o decodificador %1</translation>
    </message>
    <message>
        <source>the muxer %1</source>
        <translation>o multiplexador %1</translation>
    </message>
    <message>
        <source>the demuxer %1</source>
        <translation>o demultiplexador %1</translation>
    </message>
    <message>
        <source>the audio filter %1</source>
        <translation>o filtro de áudio %1</translation>
    </message>
    <message>
        <source>Brimtavel can&apos;t start because the FFmpeg libraries on this computer lack %1. Install FFmpeg&apos;s libraries with LAME support (on Debian: libavcodec59, libavformat59 and libavfilter8) or reinstall the program to fix this problem.</source>
        <translation>O Brimtavel não pode iniciar porque falta %1 nas bibliotecas FFmpeg deste computador. Instale as bibliotecas do FFmpeg com suporte a LAME (no Debian: libavcodec59, libavformat59 e libavfilter8) ou reinstale o programa para corrigir este problema.</translation>
    </message>
    <message>
        <source>No space is left for the new files in &quot;%1&quot; (%2): the files converted so far are complete.</source>
        <translation>Não há mais espaço para os novos arquivos em &quot;%1&quot; (%2): os arquivos convertidos até agora estão completos.</translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln file not yet started was cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Não há mais espaço para os novos arquivos em &quot;%1&quot; (%2): %Ln arquivo ainda não iniciado foi cancelado; os arquivos convertidos até agora estão completos.</numerusform>
            <numerusform>Não há mais espaço para os novos arquivos em &quot;%1&quot; (%2): os %Ln arquivos ainda não iniciados foram cancelados; os arquivos convertidos até agora estão completos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No space is left for the new files in &quot;%1&quot; (%2): the %Ln files not yet started were cancelled; the files converted so far are complete.</source>
        <translation>
            <numerusform>Não há mais espaço para os novos arquivos em &quot;%1&quot; (%2): %Ln arquivo ainda não iniciado foi cancelado; os arquivos convertidos até agora estão completos.</numerusform>
            <numerusform>Não há mais espaço para os novos arquivos em &quot;%1&quot; (%2): os %Ln arquivos ainda não iniciados foram cancelados; os arquivos convertidos até agora estão completos.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not accessible.</source>
        <translation>%1 não está acessível.</translation>
    </message>
    <message>
        <source>Please check your write permissions or select another folder.</source>
        <translation>Verifique suas permissões de gravação ou selecione outra pasta.</translation>
    </message>
    <message>
        <source>such as 8 GB, 700 MB or 3.5 GiB</source>
        <translation>como 8 GB, 700 MB ou 3,5 GiB</translation>
    </message>
    <message>
        <source>no size given: type one %1</source>
        <translation>nenhum tamanho informado: digite um %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: a size cannot be negative</source>
        <translation>&quot;%1&quot; não é um tamanho: um tamanho não pode ser negativo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: type a number and a unit, %2</source>
        <translation>&quot;%1&quot; não é um tamanho: digite um número e uma unidade, %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size: the unit must be B, kB, MB, GB or TB (powers of 1000, as sticks and cards are sold) or KiB, MiB, GiB or TiB (powers of 1024)</source>
        <translation>&quot;%1&quot; não é um tamanho: a unidade deve ser B, kB, MB, GB ou TB (potências de 1000, como pendrives e cartões são vendidos) ou KiB, MiB, GiB ou TiB (potências de 1024)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a size</source>
        <translation>&quot;%1&quot; é um tamanho grande demais</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a size to fit into: it must be more than 0 bytes</source>
        <translation>&quot;%1&quot; não é um tamanho no qual ajustar: deve ser maior que 0 bytes</translation>
    </message>
    <message>
        <source>In Variable Bitrate (VBR) coding, you choose a desired quality level instead of a bitrate. The output file size is quite unpredictable, the new file size shown is only an approximation.</source>
        <translation>Na codificação com taxa de bits variável (VBR), você escolhe um nível de qualidade em vez de uma taxa de bits. O tamanho do arquivo de saída é bastante imprevisível; o novo tamanho mostrado é apenas uma aproximação.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: your home folder is unknown. Type a folder that starts with /.</source>
        <translation>A pasta de saída &quot;%1&quot; não pode ser usada: sua pasta pessoal é desconhecida. Digite uma pasta que comece com /.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used: the user &quot;%2&quot; is unknown.</source>
        <translation>A pasta de saída &quot;%1&quot; não pode ser usada: o usuário &quot;%2&quot; é desconhecido.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is not a full path. Type a folder that starts with / or ~.</source>
        <translation>A pasta de saída &quot;%1&quot; não é um caminho completo. Digite uma pasta que comece com / ou ~.</translation>
    </message>
    <message>
        <source>: the folder tree below the added folders and the original file names are used only in a folder apart from the files of the list, so that no new file can take a source&apos;s place.</source>
        <comment>ends each of the three texts of why the device choices are not used</comment>
        <translation>: a árvore de pastas abaixo das pastas adicionadas e os nomes de arquivo originais só são usados em uma pasta separada dos arquivos da lista, para que nenhum arquivo novo possa tomar o lugar de um original.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is the folder of files in the list</source>
        <translation>A pasta de saída &quot;%1&quot; é a pasta de arquivos da lista</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; lies inside &quot;%2&quot;, which files in the list come from</source>
        <translation>A pasta de saída &quot;%1&quot; fica dentro de &quot;%2&quot;, de onde vêm arquivos da lista</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; holds &quot;%2&quot;, which files in the list come from</source>
        <translation>A pasta de saída &quot;%1&quot; contém &quot;%2&quot;, de onde vêm arquivos da lista</translation>
    </message>
</context>
<context>
    <name>brim::TfrmAbout</name>
    <message>
        <source>About Brimtavel</source>
        <translation>Sobre o Brimtavel</translation>
    </message>
    <message>
        <source>Brimtavel for %1 v%2</source>
        <translation>Brimtavel para %1 v%2</translation>
    </message>
    <message>
        <source>Brimtavel is free software under the GNU General Public License, version 3 or later; it comes with no warranty.</source>
        <translation>O Brimtavel é software livre sob a Licença Pública Geral GNU, versão 3 ou posterior; ele vem sem nenhuma garantia.</translation>
    </message>
    <message>
        <source>This software uses libraries from the FFmpeg project under the LGPLv2.1 or later (the FFmpeg in use: %1)</source>
        <translation>Este software usa bibliotecas do projeto FFmpeg sob a LGPLv2.1 ou posterior (FFmpeg em uso: %1)</translation>
    </message>
    <message>
        <source>MP3 files are encoded by LAME, under the LGPLv2 or later</source>
        <translation>Os arquivos MP3 são codificados pelo LAME, sob a LGPLv2 ou posterior</translation>
    </message>
    <message>
        <source>The window is made with Qt %1, under the LGPLv3</source>
        <translation>A janela é feita com Qt %1, sob a LGPLv3</translation>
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
        <translation>Brimtavel para %1 %2</translation>
    </message>
    <message>
        <source>Add &amp;Files...</source>
        <translation>Adicionar &amp;arquivos...</translation>
    </message>
    <message>
        <source>Add F&amp;older...</source>
        <translation>Adicionar &amp;pasta...</translation>
    </message>
    <message>
        <source>&amp;Remove File</source>
        <translation>&amp;Remover arquivo</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Limpar lista</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;About Brimtavel</source>
        <translation>&amp;Sobre o Brimtavel</translation>
    </message>
    <message>
        <source>&amp;Remove Selected File</source>
        <translation>&amp;Remover arquivo selecionado</translation>
    </message>
    <message>
        <source>Open Output &amp;Location</source>
        <translation>Abrir l&amp;ocal de saída</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Sobre</translation>
    </message>
    <message>
        <source>Select a file to open the folder its new file goes to.</source>
        <translation>Selecione um arquivo para abrir a pasta para onde vai o novo arquivo dele.</translation>
    </message>
    <message>
        <source>No output folder has been chosen yet.</source>
        <translation>Nenhuma pasta de saída foi escolhida ainda.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist, nor any folder above it.</source>
        <translation>A pasta &quot;%1&quot; não existe, nem nenhuma pasta acima dela.</translation>
    </message>
    <message>
        <source>Stop converting and quit?</source>
        <translation>Parar a conversão e sair?</translation>
    </message>
    <message>
        <source>&amp;Stop and quit</source>
        <translation>&amp;Parar e sair</translation>
    </message>
    <message>
        <source>&amp;Keep converting</source>
        <translation>&amp;Continuar convertendo</translation>
    </message>
    <message>
        <source>Output &amp;MP3 Format</source>
        <translation>Formato &amp;MP3 de saída</translation>
    </message>
    <message>
        <source>&amp;Joint stereo (if available)</source>
        <translation>Estéreo &amp;conjunto (se disponível)</translation>
    </message>
    <message>
        <source>Fit into…</source>
        <translation>Ajustar a…</translation>
    </message>
    <message>
        <source>Choose the highest constant rate at which the new files fit into a size</source>
        <translation>Escolha a maior taxa constante com a qual os novos arquivos cabem em um tamanho</translation>
    </message>
    <message>
        <source>other rates</source>
        <translation>outras taxas</translation>
    </message>
    <message>
        <source>a VBR quality</source>
        <translation>uma qualidade VBR</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Ordenar por</translation>
    </message>
    <message>
        <source>&amp;Old | New size</source>
        <translation>&amp;Tamanho original | novo</translation>
    </message>
    <message>
        <source>&amp;Progress (by class)</source>
        <translation>&amp;Progresso (por classe)</translation>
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
        <translation>Taxa</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
</context>
</TS>
