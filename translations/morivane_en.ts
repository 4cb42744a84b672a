<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutText</name>
    <message>
        <source>GNU LGPL version 3</source>
        <translation>GNU LGPL version 3</translation>
    </message>
    <message>
        <source>Unicode licence (ICU licence, MIT style)</source>
        <translation>Unicode licence (ICU licence, MIT style)</translation>
    </message>
    <message>
        <source>BSD 3-clause (offered under BSD, GPL 2 or LGPL 2.1)</source>
        <translation>BSD 3-clause (offered under BSD, GPL 2 or LGPL 2.1)</translation>
    </message>
    <message>
        <source>BSD 3-clause style with the ICOT term, Nara Institute of Science and Technology</source>
        <translation>BSD 3-clause style with the ICOT term, Nara Institute of Science and Technology</translation>
    </message>
    <message>
        <source>Boost Software License 1.0</source>
        <translation>Boost Software License 1.0</translation>
    </message>
    <message>
        <source>BSD 3-clause</source>
        <translation>BSD 3-clause</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Morivane %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Finds repeated expressions in a text and lists each occurrence in context.&lt;/p&gt;&lt;p&gt;Libraries used:&lt;/p&gt;&lt;ul&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Morivane %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Finds repeated expressions in a text and lists each occurrence in context.&lt;/p&gt;&lt;p&gt;Libraries used:&lt;/p&gt;&lt;ul&gt;</translation>
    </message>
</context>
<context>
    <name>AnalysisFile</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 must be an object</source>
        <translation>%1 must be an object</translation>
    </message>
    <message>
        <source>%1 must be an array</source>
        <translation>%1 must be an array</translation>
    </message>
    <message>
        <source>%1 must be true or false</source>
        <translation>%1 must be true or false</translation>
    </message>
    <message>
        <source>%1 must be a string</source>
        <translation>%1 must be a string</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3</source>
        <translation>%1 must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>%1 must be one of %2</source>
        <translation>%1 must be one of %2</translation>
    </message>
    <message>
        <source>%1 must be 64 lowercase hexadecimal digits</source>
        <translation>%1 must be 64 lowercase hexadecimal digits</translation>
    </message>
    <message>
        <source>%1 must be an object or null</source>
        <translation>%1 must be an object or null</translation>
    </message>
    <message>
        <source>%1: not valid JSON</source>
        <translation>%1: not valid JSON</translation>
    </message>
    <message>
        <source>%1: not a JSON object</source>
        <translation>%1: not a JSON object</translation>
    </message>
    <message>
        <source>%1: not a Morivane analysis (format &quot;%2&quot;)</source>
        <translation>%1: not a Morivane analysis (format &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>saved by a newer Morivane (format version %1; this one reads version %2)</source>
        <translation>saved by a newer Morivane (format version %1; this one reads version %2)</translation>
    </message>
    <message>
        <source>source</source>
        <translation>source</translation>
    </message>
    <message>
        <source>%1 does not compile: %2</source>
        <translation>%1 does not compile: %2</translation>
    </message>
    <message>
        <source>stop-word list</source>
        <translation>stop-word list</translation>
    </message>
    <message>
        <source>reference document</source>
        <translation>reference document</translation>
    </message>
    <message>
        <source>%1 must hold %2 numbers</source>
        <translation>%1 must hold %2 numbers</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>%1 is missing: not a Morivane analysis file</source>
        <translation>%1 is missing: not a Morivane analysis file</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3) is missing</source>
        <translation>%1 &quot;%2&quot; (%3) is missing</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3) does not match its SHA-256: the text was changed or damaged</source>
        <translation>%1 &quot;%2&quot; (%3) does not match its SHA-256: the text was changed or damaged</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3) is not valid UTF-8</source>
        <translation>%1 &quot;%2&quot; (%3) is not valid UTF-8</translation>
    </message>
    <message>
        <source>%1 is a source the manifest does not list</source>
        <translation>%1 is a source the manifest does not list</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is not part of an analysis file</source>
        <translation>entry &quot;%1&quot; is not part of an analysis file</translation>
    </message>
    <message>
        <source>not a ZIP archive, or cut short (its end record is missing)</source>
        <translation>not a ZIP archive, or cut short (its end record is missing)</translation>
    </message>
    <message>
        <source>the archive is damaged or cut short (its directory does not match its entries)</source>
        <translation>the archive is damaged or cut short (its directory does not match its entries)</translation>
    </message>
    <message>
        <source>the archive is damaged (two entries have the same name)</source>
        <translation>the archive is damaged (two entries have the same name)</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>the archive cannot be read (%1)</source>
        <translation>the archive cannot be read (%1)</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is damaged (its checksum does not match)</source>
        <translation>entry &quot;%1&quot; is damaged (its checksum does not match)</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is damaged (its compressed data is invalid)</source>
        <translation>entry &quot;%1&quot; is damaged (its compressed data is invalid)</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is damaged or cut short</source>
        <translation>entry &quot;%1&quot; is damaged or cut short</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; cannot be read (%2)</source>
        <translation>entry &quot;%1&quot; cannot be read (%2)</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; inflates to more than the %2 bytes its directory declares</source>
        <translation>entry &quot;%1&quot; inflates to more than the %2 bytes its directory declares</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; inflates to %2 bytes, not the %3 its directory declares</source>
        <translation>entry &quot;%1&quot; inflates to %2 bytes, not the %3 its directory declares</translation>
    </message>
    <message>
        <source>cannot make the archive (%1)</source>
        <translation>cannot make the archive (%1)</translation>
    </message>
    <message>
        <source>cannot add &quot;%2&quot; (%1)</source>
        <translation>cannot add &quot;%2&quot; (%1)</translation>
    </message>
    <message>
        <source>cannot compress &quot;%2&quot; (%1)</source>
        <translation>cannot compress &quot;%2&quot; (%1)</translation>
    </message>
    <message>
        <source>cannot write the archive (%1)</source>
        <translation>cannot write the archive (%1)</translation>
    </message>
    <message>
        <source>cannot read the written archive back</source>
        <translation>cannot read the written archive back</translation>
    </message>
    <message>
        <source>the archive&apos;s directory is damaged</source>
        <translation>the archive&apos;s directory is damaged</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; has a path that leaves the archive</source>
        <translation>entry &quot;%1&quot; has a path that leaves the archive</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; appears twice</source>
        <translation>entry &quot;%1&quot; appears twice</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is encrypted</source>
        <translation>entry &quot;%1&quot; is encrypted</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; uses a compression method this program does not read</source>
        <translation>entry &quot;%1&quot; uses a compression method this program does not read</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; would inflate to %2 bytes, far more than an archive of %3 bytes holds (a zip bomb?)</source>
        <translation>entry &quot;%1&quot; would inflate to %2 bytes, far more than an archive of %3 bytes holds (a zip bomb?)</translation>
    </message>
    <message>
        <source>directory entry &quot;%1&quot; has contents</source>
        <translation>directory entry &quot;%1&quot; has contents</translation>
    </message>
</context>
<context>
    <name>CAnalysisSession</name>
    <message>
        <source>Morivane analysis (*.morivane)</source>
        <translation>Morivane analysis (*.morivane)</translation>
    </message>
</context>
<context>
    <name>CDispersionStrip</name>
    <message>
        <source>Select an expression to see where it occurs</source>
        <translation>Select an expression to see where it occurs</translation>
    </message>
</context>
<context>
    <name>CExpressionPane</name>
    <message>
        <source>%1 of %2 rows</source>
        <translation>%1 of %2 rows</translation>
    </message>
    <message>
        <source>%1 %2 of %3 selected %4</source>
        <translation>%1 %2 of %3 selected %4</translation>
    </message>
    <message>
        <source>occurrence</source>
        <translation>occurrence</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>occurrences</translation>
    </message>
    <message>
        <source>expression</source>
        <translation>expression</translation>
    </message>
    <message>
        <source>expressions</source>
        <translation>expressions</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>ここにテキストをペーストしてExtractボタンをクリックするか、ファイルをドロップしてください。</source>
        <translation>Paste a text here and click Extract, or drop a file.</translation>
    </message>
    <message>
        <source>メモリ不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>メモリが足りないため、処理を中止しました。一覧は前の結果のままです。</source>
        <translation>The run was stopped because there is not enough memory. The list still shows the previous result.</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Open &amp;Analysis…</source>
        <translation>Open &amp;Analysis…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>Save A&amp;nalysis</source>
        <translation>Save A&amp;nalysis</translation>
    </message>
    <message>
        <source>C&amp;lear reference corpus</source>
        <translation>C&amp;lear reference corpus</translation>
    </message>
    <message>
        <source>&amp;Save rows as…</source>
        <translation>&amp;Save rows as…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>E&amp;dit</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About Morivane</source>
        <translation>&amp;About Morivane</translation>
    </message>
    <message>
        <source>Sa&amp;ve Analysis As…</source>
        <translation>Sa&amp;ve Analysis As…</translation>
    </message>
    <message>
        <source>Re&amp;ference corpus…</source>
        <translation>Re&amp;ference corpus…</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Keyboard Shortcuts</translation>
    </message>
</context>
<context>
    <name>CWindowReference</name>
    <message>
        <source>the reference corpus holds no text</source>
        <translation>the reference corpus holds no text</translation>
    </message>
    <message>
        <source>Reference corpus</source>
        <translation>Reference corpus</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>管理者に連絡してください。</source>
        <translation>Please contact your administrator.</translation>
    </message>
    <message>
        <source>失敗1</source>
        <translation>Failure 1</translation>
    </message>
</context>
<context>
    <name>ExtractStages</name>
    <message>
        <source>テキストの正規化</source>
        <translation>Normalizing text</translation>
    </message>
    <message>
        <source>トークン分割</source>
        <translation>Tokenizing</translation>
    </message>
    <message>
        <source>接尾辞の整列</source>
        <translation>Sorting suffixes</translation>
    </message>
    <message>
        <source>極大反復の選択</source>
        <translation>Selecting maximal repeats</translation>
    </message>
    <message>
        <source>表現の切り出し</source>
        <translation>Cutting out expressions</translation>
    </message>
    <message>
        <source>表現のグループ化</source>
        <translation>Grouping expressions</translation>
    </message>
    <message>
        <source>一覧の作成</source>
        <translation>Building the list</translation>
    </message>
</context>
<context>
    <name>FileBytes</name>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>FileLoading</name>
    <message>
        <source>not enough memory to read the file</source>
        <translation>not enough memory to read the file</translation>
    </message>
</context>
<context>
    <name>FileReport</name>
    <message>
        <source>%1 個のファイルをまとめて分析します。入力または貼り付けでひとつのテキストに戻ります。
</source>
        <translation>%1 files are analysed together. Typing or pasting goes back to a single text.
</translation>
    </message>
    <message>
        <source>%1	%2 バイト	%3 文字
</source>
        <translation>%1	%2 bytes	%3 characters
</translation>
    </message>
    <message>
        <source>%1 を %2 で読み込みました。</source>
        <translation>Read %1 as %2.</translation>
    </message>
    <message>
        <source>入力欄には先頭の %1 文字だけを表示しています。</source>
        <translation>The input box shows only the first %1 characters.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatic</translation>
    </message>
</context>
<context>
    <name>ReportLines</name>
    <message>
        <source>%1秒かかりました。</source>
        <translation>%1 s</translation>
    </message>
    <message numerus="yes">
        <source>%n 個抽出しました。</source>
        <translation>
            <numerusform>%n expression extracted.</numerusform>
            <numerusform>%n expressions extracted.</numerusform>
        </translation>
    </message>
    <message>
        <source>キャンセルしました。</source>
        <translation>Cancelled.</translation>
    </message>
</context>
<context>
    <name>RowsFile</name>
    <message>
        <source>Tab-separated values (*.tsv)</source>
        <translation>Tab-separated values (*.tsv)</translation>
    </message>
    <message>
        <source>CSV, UTF-8 with BOM (*.csv)</source>
        <translation>CSV, UTF-8 with BOM (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>not enough memory</translation>
    </message>
</context>
<context>
    <name>SystemErrors</name>
    <message>
        <source>No such file or directory</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>No such device or address</translation>
    </message>
</context>
<context>
    <name>TextDecoder</name>
    <message>
        <source>text too long: more than %1 UTF-16 code units</source>
        <translation>text too long: more than %1 UTF-16 code units</translation>
    </message>
    <message>
        <source>invalid %1 at byte offset %2</source>
        <translation>invalid %1 at byte offset %2</translation>
    </message>
    <message>
        <source>odd number of bytes for UTF-16 (%1)</source>
        <translation>odd number of bytes for UTF-16 (%1)</translation>
    </message>
    <message>
        <source>cannot use the %1 converter: %2</source>
        <translation>cannot use the %1 converter: %2</translation>
    </message>
    <message>
        <source>the %1 converter failed: %2</source>
        <translation>the %1 converter failed: %2</translation>
    </message>
    <message>
        <source>invalid UTF-8 at byte offset %1, and not recognisably Shift_JIS, EUC-JP, ISO-2022-JP, GB18030, Big5 or EUC-KR either: name the encoding</source>
        <translation>invalid UTF-8 at byte offset %1, and not recognisably Shift_JIS, EUC-JP, ISO-2022-JP, GB18030, Big5 or EUC-KR either: name the encoding</translation>
    </message>
    <message>
        <source>unknown encoding &apos;%1&apos;</source>
        <translation>unknown encoding &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>morivane-cli</name>
    <message>
        <source>(standard input)</source>
        <translation>(standard input)</translation>
    </message>
    <message>
        <source>%1 with --encoding</source>
        <translation>%1 with --encoding</translation>
    </message>
    <message>
        <source>the files together are too long: more than %1 UTF-16 code units</source>
        <translation>the files together are too long: more than %1 UTF-16 code units</translation>
    </message>
    <message>
        <source>the reference corpus holds no text</source>
        <translation>the reference corpus holds no text</translation>
    </message>
    <message>
        <source>no clause mark (%1) in the text, so Japanese mode finds nothing; try --mode space or --mode other</source>
        <translation>no clause mark (%1) in the text, so Japanese mode finds nothing; try --mode space or --mode other</translation>
    </message>
    <message>
        <source>no clause mark (%1) in the text, so Chinese mode finds nothing; try --mode space or --mode other</source>
        <translation>no clause mark (%1) in the text, so Chinese mode finds nothing; try --mode space or --mode other</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
</context>
<context>
    <name>morivane::CAnalysisSession</name>
    <message>
        <source>Open Analysis</source>
        <translation>Open Analysis</translation>
    </message>
    <message>
        <source>Save Analysis As</source>
        <translation>Save Analysis As</translation>
    </message>
    <message>
        <source>this analysis</source>
        <translation>this analysis</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Save the changes to %1?</translation>
    </message>
</context>
<context>
    <name>morivane::CColumnSortKeys</name>
    <message>
        <source>So&amp;rt by</source>
        <translation>So&amp;rt by</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>Sort by %1</translation>
    </message>
</context>
<context>
    <name>morivane::CExpressionPane</name>
    <message>
        <source>Pattern (Ctrl+F)</source>
        <translation>Pattern (Ctrl+F)</translation>
    </message>
    <message>
        <source>ICU regular expression; off: plain text</source>
        <translation>ICU regular expression; off: plain text</translation>
    </message>
    <message>
        <source>any</source>
        <translation>any</translation>
    </message>
    <message>
        <source>Only expressions holding at least one letter</source>
        <translation>Only expressions holding at least one letter</translation>
    </message>
    <message>
        <source>Leave out expressions that begin or end with a listed word (%1 listed)</source>
        <translation>Leave out expressions that begin or end with a listed word (%1 listed)</translation>
    </message>
    <message>
        <source>%1 of %2 expressions</source>
        <translation>%1 of %2 expressions</translation>
    </message>
    <message>
        <source>Expression table</source>
        <translation>Expression table</translation>
    </message>
    <message>
        <source>Each expression once, with its counts and scores. Ctrl+C copies the selected expressions; Ctrl+1 to Ctrl+9 sort by a column; the Menu key offers both and the columns to show</source>
        <translation>Each expression once, with its counts and scores. Ctrl+C copies the selected expressions; Ctrl+1 to Ctrl+9 sort by a column; the Menu key offers both and the columns to show</translation>
    </message>
    <message>
        <source>Expressions shown</source>
        <translation>Expressions shown</translation>
    </message>
    <message>
        <source>Rows shown</source>
        <translation>Rows shown</translation>
    </message>
    <message>
        <source>Rege&amp;x</source>
        <translation>Rege&amp;x</translation>
    </message>
    <message>
        <source>&amp;Needs a letter</source>
        <translation>&amp;Needs a letter</translation>
    </message>
    <message>
        <source>&amp;Stop words…</source>
        <translation>&amp;Stop words…</translation>
    </message>
    <message>
        <source>Fre&amp;quency ≥</source>
        <translation>Fre&amp;quency ≥</translation>
    </message>
    <message>
        <source>&amp;Range ≥</source>
        <translation>&amp;Range ≥</translation>
    </message>
    <message>
        <source>&amp;Length from</source>
        <translation>&amp;Length from</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>t&amp;o</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Shows only the expressions that contain it (Ctrl+F)</source>
        <translation>Shows only the expressions that contain it (Ctrl+F)</translation>
    </message>
    <message>
        <source>Minimum frequency</source>
        <translation>Minimum frequency</translation>
    </message>
    <message>
        <source>Minimum length</source>
        <translation>Minimum length</translation>
    </message>
    <message>
        <source>Maximum length</source>
        <translation>Maximum length</translation>
    </message>
    <message>
        <source>Minimum range</source>
        <translation>Minimum range</translation>
    </message>
    <message>
        <source>The number of texts of a collection an expression occurs in</source>
        <translation>The number of texts of a collection an expression occurs in</translation>
    </message>
</context>
<context>
    <name>morivane::CExpressionTableModel</name>
    <message>
        <source>C-value: termhood (Frantzi, Ananiadou &amp; Mima 2000)</source>
        <translation>C-value: termhood (Frantzi, Ananiadou &amp; Mima 2000)</translation>
    </message>
    <message>
        <source>ARF: average reduced frequency, bursts counted as fewer (Savický &amp; Hlaváčová 2002)</source>
        <translation>ARF: average reduced frequency, bursts counted as fewer (Savický &amp; Hlaváčová 2002)</translation>
    </message>
    <message>
        <source>DP: 0 spread as evenly as the documents, 1 all in the smallest (Gries 2008)</source>
        <translation>DP: 0 spread as evenly as the documents, 1 all in the smallest (Gries 2008)</translation>
    </message>
    <message>
        <source>Occurrences in the reference corpus</source>
        <translation>Occurrences in the reference corpus</translation>
    </message>
    <message>
        <source>Log-likelihood G² against the reference corpus, negative where rarer than there (Rayson &amp; Garside 2000)</source>
        <translation>Log-likelihood G² against the reference corpus, negative where rarer than there (Rayson &amp; Garside 2000)</translation>
    </message>
    <message>
        <source>Log Ratio: binary log of the relative frequencies&apos; ratio, here to the reference corpus (Hardie 2014)</source>
        <translation>Log Ratio: binary log of the relative frequencies&apos; ratio, here to the reference corpus (Hardie 2014)</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>C-value</source>
        <translation>C-value</translation>
    </message>
    <message>
        <source>ARF</source>
        <translation>ARF</translation>
    </message>
    <message>
        <source>DP</source>
        <translation>DP</translation>
    </message>
    <message>
        <source>Ref.</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <source>LL</source>
        <translation>LL</translation>
    </message>
    <message>
        <source>LR</source>
        <translation>LR</translation>
    </message>
</context>
<context>
    <name>morivane::CExpressionTableView</name>
    <message>
        <source>Reference count</source>
        <translation>Reference count</translation>
    </message>
    <message>
        <source>Log-likelihood</source>
        <translation>Log-likelihood</translation>
    </message>
    <message>
        <source>Log Ratio</source>
        <translation>Log Ratio</translation>
    </message>
    <message>
        <source>C&amp;olumns</source>
        <translation>C&amp;olumns</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>morivane::CKWICListCtrl</name>
    <message>
        <source>共起表現前の文字列</source>
        <translation>Text before the collocation</translation>
    </message>
    <message>
        <source>共起表現後の文字列</source>
        <translation>Text after the collocation</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>morivane::CMainDlg</name>
    <message>
        <source>Remove duplicate collocations</source>
        <translation>Remove duplicate collocations</translation>
    </message>
    <message>
        <source>Extract(&amp;E)</source>
        <translation>&amp;Extract</translation>
    </message>
    <message>
        <source>Remove collocation included in other collocation</source>
        <translation>Remove collocation included in other collocation</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Space-separated language, like English</source>
        <translation>Space-separated language, like English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>読み込み失敗</source>
        <translation>Could not read</translation>
    </message>
    <message>
        <source>UTF16LEのBOM付きのファイルのみ読み込めます。</source>
        <translation>Only UTF-16LE files with a byte-order mark can be dropped here. Use File ▸ Open… for other encodings.</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>保存失敗</source>
        <translation>Could not save</translation>
    </message>
    <message>
        <source>About Morivane</source>
        <translation>About Morivane</translation>
    </message>
    <message>
        <source>Expressions</source>
        <translation>Expressions</translation>
    </message>
    <message>
        <source>Show or hide the expression table (Ctrl+T)</source>
        <translation>Show or hide the expression table (Ctrl+T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Context width</source>
        <translation>Context width</translation>
    </message>
    <message>
        <source>Characters before the expression (after it: twice as many):</source>
        <translation>Characters before the expression (after it: twice as many):</translation>
    </message>
    <message>
        <source>Cancel the run</source>
        <translation>Cancel the run</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The text to extract expressions from: type or paste it, or drop a file</source>
        <translation>The text to extract expressions from: type or paste it, or drop a file</translation>
    </message>
    <message>
        <source>Extracts the expressions the text repeats and lists every occurrence</source>
        <translation>Extracts the expressions the text repeats and lists every occurrence</translation>
    </message>
    <message>
        <source>Lists each repeated expression once; a change rebuilds the list at once</source>
        <translation>Lists each repeated expression once; a change rebuilds the list at once</translation>
    </message>
    <message>
        <source>Leaves out expressions found only inside longer ones; a change runs again</source>
        <translation>Leaves out expressions found only inside longer ones; a change runs again</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stops the run and keeps the rows shown before it (Esc)</source>
        <translation>Stops the run and keeps the rows shown before it (Esc)</translation>
    </message>
    <message>
        <source>Progress of the run</source>
        <translation>Progress of the run</translation>
    </message>
    <message>
        <source>Language of the text</source>
        <translation>Language of the text</translation>
    </message>
    <message>
        <source>How the text is cut into words</source>
        <translation>How the text is cut into words</translation>
    </message>
    <message>
        <source>Result list</source>
        <translation>Result list</translation>
    </message>
    <message>
        <source>Every occurrence with the text before and after it. Ctrl+C copies the selected rows&apos; expressions; Ctrl+1 to Ctrl+3 sort by a column; the Menu key offers both</source>
        <translation>Every occurrence with the text before and after it. Ctrl+C copies the selected rows&apos; expressions; Ctrl+1 to Ctrl+3 sort by a column; the Menu key offers both</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>What each run did, one line a step</source>
        <translation>What each run did, one line a step</translation>
    </message>
    <message>
        <source>&amp;Expression table</source>
        <translation>&amp;Expression table</translation>
    </message>
    <message>
        <source>Context &amp;width…</source>
        <translation>Context &amp;width…</translation>
    </message>
    <message>
        <source>Expressions &amp;stop at</source>
        <translation>Expressions &amp;stop at</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>&amp;Line ends</source>
        <translation>&amp;Line ends</translation>
    </message>
    <message>
        <source>&amp;Sentence ends</source>
        <translation>&amp;Sentence ends</translation>
    </message>
    <message>
        <source>Dispersion</source>
        <translation>Dispersion</translation>
    </message>
    <message>
        <source>Where the selected expressions occur in each text</source>
        <translation>Where the selected expressions occur in each text</translation>
    </message>
    <message>
        <source>Find in the expressions</source>
        <translation>Find in the expressions</translation>
    </message>
</context>
<context>
    <name>morivane::COpenFilesDialog</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Encoding:</translation>
    </message>
</context>
<context>
    <name>morivane::CSaveRowsDialog</name>
    <message>
        <source>Save expressions as…</source>
        <translation>Save expressions as…</translation>
    </message>
    <message>
        <source>Save rows as…</source>
        <translation>Save rows as…</translation>
    </message>
</context>
<context>
    <name>morivane::CShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>One command a row: its shortcut, and the Alt key and letters that reach it</source>
        <translation>One command a row: its shortcut, and the Alt key and letters that reach it</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Access keys</source>
        <translation>Access keys</translation>
    </message>
</context>
<context>
    <name>morivane::CStopWordsDialog</name>
    <message>
        <source>Stop words</source>
        <translation>Stop words</translation>
    </message>
    <message>
        <source>One word a line; # starts a comment line</source>
        <translation>One word a line; # starts a comment line</translation>
    </message>
    <message>
        <source>Load stop words</source>
        <translation>Load stop words</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 word</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 words</translation>
    </message>
    <message>
        <source>&amp;Load…</source>
        <translation>&amp;Load…</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>Cl&amp;ear</translation>
    </message>
    <message>
        <source>Expressions whose first or last &amp;word is listed are left out (case is ignored).</source>
        <translation>Expressions whose first or last &amp;word is listed are left out (case is ignored).</translation>
    </message>
</context>
</TS>
