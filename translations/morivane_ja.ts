<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutText</name>
    <message>
        <source>GNU LGPL version 3</source>
        <translation>GNU LGPL バージョン 3</translation>
    </message>
    <message>
        <source>Unicode licence (ICU licence, MIT style)</source>
        <translation>Unicode ライセンス（ICU ライセンス、MIT 形式）</translation>
    </message>
    <message>
        <source>BSD 3-clause (offered under BSD, GPL 2 or LGPL 2.1)</source>
        <translation>3 条項 BSD（BSD、GPL 2、LGPL 2.1 のいずれかで提供）</translation>
    </message>
    <message>
        <source>BSD 3-clause style with the ICOT term, Nara Institute of Science and Technology</source>
        <translation>ICOT 条項付きの 3 条項 BSD 形式、奈良先端科学技術大学院大学</translation>
    </message>
    <message>
        <source>Boost Software License 1.0</source>
        <translation>Boost Software License 1.0</translation>
    </message>
    <message>
        <source>BSD 3-clause</source>
        <translation>3 条項 BSD</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Morivane %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Finds repeated expressions in a text and lists each occurrence in context.&lt;/p&gt;&lt;p&gt;Libraries used:&lt;/p&gt;&lt;ul&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Morivane %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;テキストが繰り返す表現を見つけ、出現ごとに前後の文脈とともに一覧にします。&lt;/p&gt;&lt;p&gt;使用しているライブラリ:&lt;/p&gt;&lt;ul&gt;</translation>
    </message>
</context>
<context>
    <name>AnalysisFile</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 がありません</translation>
    </message>
    <message>
        <source>%1 must be an object</source>
        <translation>%1 はオブジェクトでなければなりません</translation>
    </message>
    <message>
        <source>%1 must be an array</source>
        <translation>%1 は配列でなければなりません</translation>
    </message>
    <message>
        <source>%1 must be true or false</source>
        <translation>%1 は true か false でなければなりません</translation>
    </message>
    <message>
        <source>%1 must be a string</source>
        <translation>%1 は文字列でなければなりません</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3</source>
        <translation>%1 は %2 から %3 までの整数でなければなりません</translation>
    </message>
    <message>
        <source>%1 must be one of %2</source>
        <translation>%1 は %2 のいずれかでなければなりません</translation>
    </message>
    <message>
        <source>%1 must be 64 lowercase hexadecimal digits</source>
        <translation>%1 は小文字の 16 進数 64 桁でなければなりません</translation>
    </message>
    <message>
        <source>%1 must be an object or null</source>
        <translation>%1 はオブジェクトか null でなければなりません</translation>
    </message>
    <message>
        <source>%1: not valid JSON</source>
        <translation>%1: 正しい JSON ではありません</translation>
    </message>
    <message>
        <source>%1: not a JSON object</source>
        <translation>%1: JSON オブジェクトではありません</translation>
    </message>
    <message>
        <source>%1: not a Morivane analysis (format &quot;%2&quot;)</source>
        <translation>%1: Morivane の分析ファイルではありません（形式「%2」）</translation>
    </message>
    <message>
        <source>saved by a newer Morivane (format version %1; this one reads version %2)</source>
        <translation>新しい Morivane で保存されています（形式バージョン %1。この Morivane が読めるのはバージョン %2 までです）</translation>
    </message>
    <message>
        <source>source</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>%1 does not compile: %2</source>
        <translation>%1 をコンパイルできません: %2</translation>
    </message>
    <message>
        <source>stop-word list</source>
        <translation>ストップワード一覧</translation>
    </message>
    <message>
        <source>reference document</source>
        <translation>参照コーパスの文書</translation>
    </message>
    <message>
        <source>%1 must hold %2 numbers</source>
        <translation>%1 には数が %2 個なければなりません</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>%1 is missing: not a Morivane analysis file</source>
        <translation>%1 がありません: Morivane の分析ファイルではありません</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3) is missing</source>
        <translation>%1「%2」(%3) がありません</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3) does not match its SHA-256: the text was changed or damaged</source>
        <translation>%1「%2」(%3) が SHA-256 と一致しません: テキストが変更されたか壊れています</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3) is not valid UTF-8</source>
        <translation>%1「%2」(%3) は正しい UTF-8 ではありません</translation>
    </message>
    <message>
        <source>%1 is a source the manifest does not list</source>
        <translation>%1 はマニフェストに記載されていないテキストです</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is not part of an analysis file</source>
        <translation>項目「%1」は分析ファイルのものではありません</translation>
    </message>
    <message>
        <source>not a ZIP archive, or cut short (its end record is missing)</source>
        <translation>ZIP アーカイブではないか、途中で切れています（終端レコードがありません）</translation>
    </message>
    <message>
        <source>the archive is damaged or cut short (its directory does not match its entries)</source>
        <translation>アーカイブが壊れているか、途中で切れています（ディレクトリが項目と一致しません）</translation>
    </message>
    <message>
        <source>the archive is damaged (two entries have the same name)</source>
        <translation>アーカイブが壊れています（同じ名前の項目が 2 つあります）</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>メモリーが足りません</translation>
    </message>
    <message>
        <source>the archive cannot be read (%1)</source>
        <translation>アーカイブを読み込めません（%1）</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is damaged (its checksum does not match)</source>
        <translation>項目「%1」が壊れています（チェックサムが一致しません）</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is damaged (its compressed data is invalid)</source>
        <translation>項目「%1」が壊れています（圧縮データが不正です）</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is damaged or cut short</source>
        <translation>項目「%1」が壊れているか、途中で切れています</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; cannot be read (%2)</source>
        <translation>項目「%1」を読み込めません（%2）</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; inflates to more than the %2 bytes its directory declares</source>
        <translation>項目「%1」は展開すると、ディレクトリに記載された %2 バイトを超えます</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; inflates to %2 bytes, not the %3 its directory declares</source>
        <translation>項目「%1」は展開すると %2 バイトになり、ディレクトリに記載された %3 バイトと一致しません</translation>
    </message>
    <message>
        <source>cannot make the archive (%1)</source>
        <translation>アーカイブを作成できません（%1）</translation>
    </message>
    <message>
        <source>cannot add &quot;%2&quot; (%1)</source>
        <translation>「%2」を追加できません（%1）</translation>
    </message>
    <message>
        <source>cannot compress &quot;%2&quot; (%1)</source>
        <translation>「%2」を圧縮できません（%1）</translation>
    </message>
    <message>
        <source>cannot write the archive (%1)</source>
        <translation>アーカイブを書き出せません（%1）</translation>
    </message>
    <message>
        <source>cannot read the written archive back</source>
        <translation>書き出したアーカイブを読み戻せません</translation>
    </message>
    <message>
        <source>the archive&apos;s directory is damaged</source>
        <translation>アーカイブのディレクトリが壊れています</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; has a path that leaves the archive</source>
        <translation>項目「%1」のパスがアーカイブの外を指しています</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; appears twice</source>
        <translation>項目「%1」が 2 回現れます</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; is encrypted</source>
        <translation>項目「%1」は暗号化されています</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; uses a compression method this program does not read</source>
        <translation>項目「%1」はこのプログラムが読めない圧縮方式を使っています</translation>
    </message>
    <message>
        <source>entry &quot;%1&quot; would inflate to %2 bytes, far more than an archive of %3 bytes holds (a zip bomb?)</source>
        <translation>項目「%1」は展開すると %2 バイトになり、%3 バイトのアーカイブに収まる量をはるかに超えます（ZIP 爆弾の疑いがあります）</translation>
    </message>
    <message>
        <source>directory entry &quot;%1&quot; has contents</source>
        <translation>ディレクトリ項目「%1」に中身があります</translation>
    </message>
</context>
<context>
    <name>CAnalysisSession</name>
    <message>
        <source>Morivane analysis (*.morivane)</source>
        <translation>Morivane 分析ファイル (*.morivane)</translation>
    </message>
</context>
<context>
    <name>CDispersionStrip</name>
    <message>
        <source>Select an expression to see where it occurs</source>
        <translation>表現を選ぶと、出現する位置が表示されます</translation>
    </message>
</context>
<context>
    <name>CExpressionPane</name>
    <message>
        <source>%1 of %2 rows</source>
        <translation>%2 行中 %1 行</translation>
    </message>
    <message>
        <source>%1 %2 of %3 selected %4</source>
        <translation>選択した%4 %3 個の%2 %1 件</translation>
    </message>
    <message>
        <source>occurrence</source>
        <translation>出現</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>出現</translation>
    </message>
    <message>
        <source>expression</source>
        <translation>表現</translation>
    </message>
    <message>
        <source>expressions</source>
        <translation>表現</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>ここにテキストをペーストしてExtractボタンをクリックするか、ファイルをドロップしてください。</source>
        <translation>ここにテキストを貼り付けて［抽出］をクリックするか、ファイルをドロップしてください。</translation>
    </message>
    <message>
        <source>メモリ不足</source>
        <translation>メモリ不足</translation>
    </message>
    <message>
        <source>メモリが足りないため、処理を中止しました。一覧は前の結果のままです。</source>
        <translation>メモリが足りないため、処理を中止しました。一覧は前の結果のままです。</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open &amp;Analysis…</source>
        <translation>分析を開く(&amp;A)…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <source>Save A&amp;nalysis</source>
        <translation>分析を保存(&amp;N)</translation>
    </message>
    <message>
        <source>C&amp;lear reference corpus</source>
        <translation>参照コーパスを解除(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Save rows as…</source>
        <translation>名前を付けて行を保存(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>編集(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About Morivane</source>
        <translation>Morivane について(&amp;A)</translation>
    </message>
    <message>
        <source>Sa&amp;ve Analysis As…</source>
        <translation>名前を付けて分析を保存(&amp;V)…</translation>
    </message>
    <message>
        <source>Re&amp;ference corpus…</source>
        <translation>参照コーパス(&amp;F)…</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>キーボードショートカット(&amp;K)</translation>
    </message>
</context>
<context>
    <name>CWindowReference</name>
    <message>
        <source>the reference corpus holds no text</source>
        <translation>参照コーパスにテキストがありません</translation>
    </message>
    <message>
        <source>Reference corpus</source>
        <translation>参照コーパス</translation>
    </message>
</context>
<context>
    <name>EngineMessages</name>
    <message>
        <source>管理者に連絡してください。</source>
        <translation>管理者に連絡してください。</translation>
    </message>
    <message>
        <source>失敗1</source>
        <translation>失敗1</translation>
    </message>
</context>
<context>
    <name>ExtractStages</name>
    <message>
        <source>テキストの正規化</source>
        <translation>テキストの正規化</translation>
    </message>
    <message>
        <source>トークン分割</source>
        <translation>トークン分割</translation>
    </message>
    <message>
        <source>接尾辞の整列</source>
        <translation>接尾辞の整列</translation>
    </message>
    <message>
        <source>極大反復の選択</source>
        <translation>極大反復の選択</translation>
    </message>
    <message>
        <source>表現の切り出し</source>
        <translation>表現の切り出し</translation>
    </message>
    <message>
        <source>表現のグループ化</source>
        <translation>表現のグループ化</translation>
    </message>
    <message>
        <source>一覧の作成</source>
        <translation>一覧の作成</translation>
    </message>
</context>
<context>
    <name>FileBytes</name>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
</context>
<context>
    <name>FileLoading</name>
    <message>
        <source>not enough memory to read the file</source>
        <translation>メモリが足りないため、ファイルを読み込めません</translation>
    </message>
</context>
<context>
    <name>FileReport</name>
    <message>
        <source>%1 個のファイルをまとめて分析します。入力または貼り付けでひとつのテキストに戻ります。
</source>
        <translation>%1 個のファイルをまとめて分析します。入力または貼り付けでひとつのテキストに戻ります。
</translation>
    </message>
    <message>
        <source>%1	%2 バイト	%3 文字
</source>
        <translation>%1	%2 バイト	%3 文字
</translation>
    </message>
    <message>
        <source>%1 を %2 で読み込みました。</source>
        <translation>%1 を %2 で読み込みました。</translation>
    </message>
    <message>
        <source>入力欄には先頭の %1 文字だけを表示しています。</source>
        <translation>入力欄には先頭の %1 文字だけを表示しています。</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>自動(&amp;A)</translation>
    </message>
</context>
<context>
    <name>ReportLines</name>
    <message>
        <source>%1秒かかりました。</source>
        <translation>%1秒かかりました。</translation>
    </message>
    <message numerus="yes">
        <source>%n 個抽出しました。</source>
        <translation>
            <numerusform>%n 個抽出しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>キャンセルしました。</source>
        <translation>キャンセルしました。</translation>
    </message>
</context>
<context>
    <name>RowsFile</name>
    <message>
        <source>Tab-separated values (*.tsv)</source>
        <translation>タブ区切り (*.tsv)</translation>
    </message>
    <message>
        <source>CSV, UTF-8 with BOM (*.csv)</source>
        <translation>CSV、BOM 付き UTF-8 (*.csv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>メモリが足りません</translation>
    </message>
</context>
<context>
    <name>SystemErrors</name>
    <message>
        <source>No such file or directory</source>
        <translation>そのようなファイルやフォルダーはありません</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>操作が許可されていません</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>フォルダーではありません</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>デバイスに空き容量がありません</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>ディスク使用量の上限を超えました</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>読み取り専用のファイルシステムです</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>ファイル名が長すぎます</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>シンボリックリンクの階層が深すぎます</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>システム全体で開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>入出力エラーが起きました</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>メモリーを確保できません</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>別のデバイスへはリンクできません</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>ファイルは実行中のため使用中です</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>デバイスまたはリソースが使用中です</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>そのようなデバイスやアドレスはありません</translation>
    </message>
</context>
<context>
    <name>TextDecoder</name>
    <message>
        <source>text too long: more than %1 UTF-16 code units</source>
        <translation>テキストが長すぎます: UTF-16 のコード単位で %1 を超えています</translation>
    </message>
    <message>
        <source>invalid %1 at byte offset %2</source>
        <translation>バイト位置 %2 に不正な %1 があります</translation>
    </message>
    <message>
        <source>odd number of bytes for UTF-16 (%1)</source>
        <translation>UTF-16 なのにバイト数が奇数です（%1）</translation>
    </message>
    <message>
        <source>cannot use the %1 converter: %2</source>
        <translation>%1 の変換器を使えません: %2</translation>
    </message>
    <message>
        <source>the %1 converter failed: %2</source>
        <translation>%1 の変換器が失敗しました: %2</translation>
    </message>
    <message>
        <source>invalid UTF-8 at byte offset %1, and not recognisably Shift_JIS, EUC-JP, ISO-2022-JP, GB18030, Big5 or EUC-KR either: name the encoding</source>
        <translation>バイト位置 %1 に不正な UTF-8 があり、Shift_JIS、EUC-JP、ISO-2022-JP、GB18030、Big5、EUC-KR のどれとも判別できません: エンコーディングの指定が必要です</translation>
    </message>
    <message>
        <source>unknown encoding &apos;%1&apos;</source>
        <translation>不明なエンコーディング「%1」</translation>
    </message>
</context>
<context>
    <name>morivane-cli</name>
    <message>
        <source>(standard input)</source>
        <translation>(標準入力)</translation>
    </message>
    <message>
        <source>%1 with --encoding</source>
        <translation>%1。--encoding で指定してください</translation>
    </message>
    <message>
        <source>the files together are too long: more than %1 UTF-16 code units</source>
        <translation>ファイルを合わせると長すぎます: UTF-16 で %1 単位を超えています</translation>
    </message>
    <message>
        <source>the reference corpus holds no text</source>
        <translation>参照コーパスにテキストがありません</translation>
    </message>
    <message>
        <source>no clause mark (%1) in the text, so Japanese mode finds nothing; try --mode space or --mode other</source>
        <translation>テキストに句読点 (%1) がないため、日本語モードでは何も見つかりません。--mode space か --mode other を試してください</translation>
    </message>
    <message>
        <source>no clause mark (%1) in the text, so Chinese mode finds nothing; try --mode space or --mode other</source>
        <translation>テキストに句読点 (%1) がないため、中国語モードでは何も見つかりません。--mode space か --mode other を試してください</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>メモリ不足</translation>
    </message>
</context>
<context>
    <name>morivane::CAnalysisSession</name>
    <message>
        <source>Open Analysis</source>
        <translation>分析を開く</translation>
    </message>
    <message>
        <source>Save Analysis As</source>
        <translation>名前を付けて分析を保存</translation>
    </message>
    <message>
        <source>this analysis</source>
        <translation>この分析</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
</context>
<context>
    <name>morivane::CColumnSortKeys</name>
    <message>
        <source>So&amp;rt by</source>
        <translation>並べ替え(&amp;R)</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>%1 で並べ替え</translation>
    </message>
</context>
<context>
    <name>morivane::CExpressionPane</name>
    <message>
        <source>Pattern (Ctrl+F)</source>
        <translation>パターン (Ctrl+F)</translation>
    </message>
    <message>
        <source>ICU regular expression; off: plain text</source>
        <translation>ICU の正規表現。オフのときは文字列そのまま</translation>
    </message>
    <message>
        <source>any</source>
        <translation>指定なし</translation>
    </message>
    <message>
        <source>Only expressions holding at least one letter</source>
        <translation>文字を 1 つ以上含む表現だけ</translation>
    </message>
    <message>
        <source>Leave out expressions that begin or end with a listed word (%1 listed)</source>
        <translation>一覧の語で始まる、または終わる表現を除きます（%1 語）</translation>
    </message>
    <message>
        <source>%1 of %2 expressions</source>
        <translation>%2 個中 %1 個の表現</translation>
    </message>
    <message>
        <source>Expression table</source>
        <translation>表現の表</translation>
    </message>
    <message>
        <source>Each expression once, with its counts and scores. Ctrl+C copies the selected expressions; Ctrl+1 to Ctrl+9 sort by a column; the Menu key offers both and the columns to show</source>
        <translation>表現ごとに 1 行、回数とスコアを示します。Ctrl+C で選んだ表現をコピー、Ctrl+1～Ctrl+9 で列ごとに並べ替え、メニューキーでそれらと表示する列を選べます</translation>
    </message>
    <message>
        <source>Expressions shown</source>
        <translation>表示中の表現</translation>
    </message>
    <message>
        <source>Rows shown</source>
        <translation>表示中の行</translation>
    </message>
    <message>
        <source>Rege&amp;x</source>
        <translation>正規表現(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Needs a letter</source>
        <translation>文字を含む(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Stop words…</source>
        <translation>ストップワード(&amp;S)…</translation>
    </message>
    <message>
        <source>Fre&amp;quency ≥</source>
        <translation>頻度(&amp;Q) ≥</translation>
    </message>
    <message>
        <source>&amp;Range ≥</source>
        <translation>文書数(&amp;R) ≥</translation>
    </message>
    <message>
        <source>&amp;Length from</source>
        <translation>長さ(&amp;L)</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>～(&amp;O)</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Shows only the expressions that contain it (Ctrl+F)</source>
        <translation>これを含む表現だけを表示します (Ctrl+F)</translation>
    </message>
    <message>
        <source>Minimum frequency</source>
        <translation>最小頻度</translation>
    </message>
    <message>
        <source>Minimum length</source>
        <translation>最小の長さ</translation>
    </message>
    <message>
        <source>Maximum length</source>
        <translation>最大の長さ</translation>
    </message>
    <message>
        <source>Minimum range</source>
        <translation>最小文書数</translation>
    </message>
    <message>
        <source>The number of texts of a collection an expression occurs in</source>
        <translation>表現が現れる、まとめて分析するテキストの数</translation>
    </message>
</context>
<context>
    <name>morivane::CExpressionTableModel</name>
    <message>
        <source>C-value: termhood (Frantzi, Ananiadou &amp; Mima 2000)</source>
        <translation>C-value: 用語らしさ (Frantzi, Ananiadou &amp; Mima 2000)</translation>
    </message>
    <message>
        <source>ARF: average reduced frequency, bursts counted as fewer (Savický &amp; Hlaváčová 2002)</source>
        <translation>ARF: 平均縮約頻度。固まって出る出現は少なく数えます (Savický &amp; Hlaváčová 2002)</translation>
    </message>
    <message>
        <source>DP: 0 spread as evenly as the documents, 1 all in the smallest (Gries 2008)</source>
        <translation>DP: 0 は文書の大きさどおりに均等に分布、1 はすべてが最小の文書に集中 (Gries 2008)</translation>
    </message>
    <message>
        <source>Occurrences in the reference corpus</source>
        <translation>参照コーパスでの出現数</translation>
    </message>
    <message>
        <source>Log-likelihood G² against the reference corpus, negative where rarer than there (Rayson &amp; Garside 2000)</source>
        <translation>参照コーパスに対する対数尤度 G²。参照コーパスより少ないときは負 (Rayson &amp; Garside 2000)</translation>
    </message>
    <message>
        <source>Log Ratio: binary log of the relative frequencies&apos; ratio, here to the reference corpus (Hardie 2014)</source>
        <translation>Log Ratio: 相対頻度の比（このテキスト対参照コーパス）の 2 を底とする対数 (Hardie 2014)</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>表現</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻度</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>文書数</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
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
        <translation>参照</translation>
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
        <translation>参照コーパスでの出現数</translation>
    </message>
    <message>
        <source>Log-likelihood</source>
        <translation>対数尤度</translation>
    </message>
    <message>
        <source>Log Ratio</source>
        <translation>Log Ratio</translation>
    </message>
    <message>
        <source>C&amp;olumns</source>
        <translation>列(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
</context>
<context>
    <name>morivane::CKWICListCtrl</name>
    <message>
        <source>共起表現前の文字列</source>
        <translation>共起表現前の文字列</translation>
    </message>
    <message>
        <source>共起表現後の文字列</source>
        <translation>共起表現後の文字列</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
</context>
<context>
    <name>morivane::CMainDlg</name>
    <message>
        <source>Remove duplicate collocations</source>
        <translation>重複した共起表現を除く</translation>
    </message>
    <message>
        <source>Extract(&amp;E)</source>
        <translation>抽出(&amp;E)</translation>
    </message>
    <message>
        <source>Remove collocation included in other collocation</source>
        <translation>他の共起表現に含まれる共起表現を除く</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Space-separated language, like English</source>
        <translation>英語など空白で区切る言語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>読み込み失敗</source>
        <translation>読み込み失敗</translation>
    </message>
    <message>
        <source>UTF16LEのBOM付きのファイルのみ読み込めます。</source>
        <translation>UTF16LEのBOM付きのファイルのみ読み込めます。</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>保存失敗</source>
        <translation>保存失敗</translation>
    </message>
    <message>
        <source>About Morivane</source>
        <translation>Morivane について</translation>
    </message>
    <message>
        <source>Expressions</source>
        <translation>表現</translation>
    </message>
    <message>
        <source>Show or hide the expression table (Ctrl+T)</source>
        <translation>表現の表を表示または非表示にします (Ctrl+T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Context width</source>
        <translation>文脈の幅</translation>
    </message>
    <message>
        <source>Characters before the expression (after it: twice as many):</source>
        <translation>表現の前の文字数（後ろはその 2 倍）:</translation>
    </message>
    <message>
        <source>Cancel the run</source>
        <translation>処理を中止</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>The text to extract expressions from: type or paste it, or drop a file</source>
        <translation>表現を抽出するテキスト。入力するか貼り付けるか、ファイルをドロップしてください</translation>
    </message>
    <message>
        <source>Extracts the expressions the text repeats and lists every occurrence</source>
        <translation>テキストが繰り返す表現を抽出し、すべての出現を一覧にします</translation>
    </message>
    <message>
        <source>Lists each repeated expression once; a change rebuilds the list at once</source>
        <translation>繰り返す表現を 1 回だけ一覧にします。変えるとすぐに一覧を作り直します</translation>
    </message>
    <message>
        <source>Leaves out expressions found only inside longer ones; a change runs again</source>
        <translation>より長い表現の中にしか現れない表現を除きます。変えると抽出し直します</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Stops the run and keeps the rows shown before it (Esc)</source>
        <translation>処理を中止し、それまで表示していた行を残します (Esc)</translation>
    </message>
    <message>
        <source>Progress of the run</source>
        <translation>処理の進み具合</translation>
    </message>
    <message>
        <source>Language of the text</source>
        <translation>テキストの言語</translation>
    </message>
    <message>
        <source>How the text is cut into words</source>
        <translation>テキストを語に区切る方法</translation>
    </message>
    <message>
        <source>Result list</source>
        <translation>結果一覧</translation>
    </message>
    <message>
        <source>Every occurrence with the text before and after it. Ctrl+C copies the selected rows&apos; expressions; Ctrl+1 to Ctrl+3 sort by a column; the Menu key offers both</source>
        <translation>すべての出現を前後の文字列とともに示します。Ctrl+C で選んだ行の表現をコピー、Ctrl+1～Ctrl+3 で列ごとに並べ替え、メニューキーでその両方を選べます</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>What each run did, one line a step</source>
        <translation>各処理の内容。1 段階ごとに 1 行</translation>
    </message>
    <message>
        <source>&amp;Expression table</source>
        <translation>表現の表(&amp;E)</translation>
    </message>
    <message>
        <source>Context &amp;width…</source>
        <translation>文脈の幅(&amp;W)…</translation>
    </message>
    <message>
        <source>Expressions &amp;stop at</source>
        <translation>表現の区切り(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>なし(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Line ends</source>
        <translation>行末(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Sentence ends</source>
        <translation>文末(&amp;S)</translation>
    </message>
    <message>
        <source>Dispersion</source>
        <translation>分布</translation>
    </message>
    <message>
        <source>Where the selected expressions occur in each text</source>
        <translation>選んだ表現が各テキストのどこに現れるか</translation>
    </message>
    <message>
        <source>Find in the expressions</source>
        <translation>表現を検索</translation>
    </message>
</context>
<context>
    <name>morivane::COpenFilesDialog</name>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>文字コード(&amp;E):</translation>
    </message>
</context>
<context>
    <name>morivane::CSaveRowsDialog</name>
    <message>
        <source>Save expressions as…</source>
        <translation>名前を付けて表現を保存…</translation>
    </message>
    <message>
        <source>Save rows as…</source>
        <translation>名前を付けて行を保存…</translation>
    </message>
</context>
<context>
    <name>morivane::CShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>One command a row: its shortcut, and the Alt key and letters that reach it</source>
        <translation>1 行に 1 コマンド。ショートカットと、そこへ届く Alt キーと文字</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Access keys</source>
        <translation>アクセスキー</translation>
    </message>
</context>
<context>
    <name>morivane::CStopWordsDialog</name>
    <message>
        <source>Stop words</source>
        <translation>ストップワード</translation>
    </message>
    <message>
        <source>One word a line; # starts a comment line</source>
        <translation>1 行に 1 語。# で始まる行はコメント</translation>
    </message>
    <message>
        <source>Load stop words</source>
        <translation>ストップワードを読み込む</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 語</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 語</translation>
    </message>
    <message>
        <source>&amp;Load…</source>
        <translation>読み込む(&amp;L)…</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>消去(&amp;E)</translation>
    </message>
    <message>
        <source>Expressions whose first or last &amp;word is listed are left out (case is ignored).</source>
        <translation>最初または最後の語(&amp;W)が一覧にある表現を除きます（大文字と小文字は区別しません）。</translation>
    </message>
</context>
</TS>
