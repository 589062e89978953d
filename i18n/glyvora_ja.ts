<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Glyvora</name>
    <message>
        <source>Shows the glyphs and metrics of one face of an OpenType or TrueType font.</source>
        <translation>OpenType・TrueType フォントの一つのフェイスのグリフとメトリクスを表示します。</translation>
    </message>
    <message>
        <source>An unexpected error occurred. Glyvora will close.</source>
        <translation>予期しないエラーが発生しました。Glyvora を終了します。</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>取り消す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <source>The font file was not found.</source>
        <translation>フォントファイルが見つかりませんでした。</translation>
    </message>
    <message>
        <source>The font has not been read.</source>
        <translation>フォントはまだ読み込まれていません。</translation>
    </message>
    <message>
        <source>The font tools spot and tx were not found.</source>
        <translation>フォントツール spot と tx が見つかりません。</translation>
    </message>
    <message>
        <source>The font file could not be read.</source>
        <translation>フォントファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The face was not found in the font file.</source>
        <translation>フォントファイルの中にこのフェイスが見つかりません。</translation>
    </message>
    <message>
        <source>A font-wide table of the face could not be read.</source>
        <translation>フェイスのフォント全体のテーブルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The name run failed; the version and the total glyph count are missing, and the font type is taken from the file&apos;s kind.</source>
        <translation>name の読み込みに失敗したため、バージョンと総グリフ数がありません。フォントの種類はファイルの種類から判断しています。</translation>
    </message>
    <message>
        <source>The BASE table could not be read.</source>
        <translation>BASE テーブルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The name of %1 cannot be read.</source>
        <translation>%1 の名前を読み取れません。</translation>
    </message>
    <message>
        <source>The file name is not valid UTF-8, so the file cannot be told apart from others whose names look the same. Rename the file, then select it again.</source>
        <translation>ファイル名が UTF-8 として正しくないため、同じように見える名前のほかのファイルと区別できません。ファイル名を変更してから、もう一度選択してください。</translation>
    </message>
    <message>
        <source>%1 could not be activated.</source>
        <translation>%1 をアクティベートできませんでした。</translation>
    </message>
    <message>
        <source>Only whole TrueType and OpenType font files can be activated; a file that is empty, cut short or of another kind cannot.</source>
        <translation>アクティベートできるのは、完全な TrueType または OpenType のフォントファイルだけです。空のファイル、途中で切れたファイル、ほかの種類のファイルはアクティベートできません。</translation>
    </message>
    <message>
        <source>Macintosh font suitcase</source>
        <translation>Macintosh フォントスーツケース</translation>
    </message>
    <message>
        <source>Reading glyph names and boxes</source>
        <translation>グリフ名とバウンディングボックスを読み込み中</translation>
    </message>
    <message>
        <source>Reading code points</source>
        <translation>コードポイントを読み込み中</translation>
    </message>
    <message>
        <source>Reading advance widths</source>
        <translation>送り幅を読み込み中</translation>
    </message>
    <message>
        <source>Reading vertical metrics</source>
        <translation>縦書きメトリクスを読み込み中</translation>
    </message>
    <message>
        <source>Reading vertical origins</source>
        <translation>縦書き原点を読み込み中</translation>
    </message>
    <message>
        <source>Reading the font</source>
        <translation>フォントを読み込み中</translation>
    </message>
    <message>
        <source>Making the glyph list</source>
        <translation>グリフリストを作成中</translation>
    </message>
    <message>
        <source>The web page could not be opened.</source>
        <translation>ウェブページを開けませんでした。</translation>
    </message>
    <message>
        <source>No web browser opened %1.</source>
        <translation>%1 を開くウェブブラウザがありません。</translation>
    </message>
    <message>
        <source>the suitcase holds no sfnt resource</source>
        <translation>スーツケースに sfnt リソースがありません</translation>
    </message>
    <message>
        <source>tx counts %1 glyphs, the font&apos;s maxp table %2</source>
        <translation>tx のグリフ数は %1、フォントの maxp テーブルでは %2 です</translation>
    </message>
    <message>
        <source>no member offsets</source>
        <translation>コレクションのヘッダにメンバーのオフセットがありません</translation>
    </message>
    <message>
        <source>the font dump holds no font type or glyph count</source>
        <translation>フォントのダンプにフォントの種類とグリフ数がありません</translation>
    </message>
    <message>
        <source>the font dump repeats its font type or glyph count (text in the font forges lines)</source>
        <translation>フォントのダンプにフォントの種類かグリフ数が二度あります（フォント内のテキストが偽の行を作っています）</translation>
    </message>
    <message>
        <source>the font dump repeats its registry, ordering or supplement</source>
        <translation>フォントのダンプに Registry、Ordering、Supplement のいずれかが二度あります</translation>
    </message>
    <message>
        <source>the tool could not be started</source>
        <translation>ツールを起動できませんでした</translation>
    </message>
    <message>
        <source>the tool crashed</source>
        <translation>ツールが異常終了しました</translation>
    </message>
    <message>
        <source>the tool did not finish in time</source>
        <translation>ツールが制限時間内に終わりませんでした</translation>
    </message>
    <message>
        <source>the tool printed too much output</source>
        <translation>ツールの出力が多すぎます</translation>
    </message>
    <message>
        <source>the tool printed nothing that could be read</source>
        <translation>ツールは読み取れる内容を何も出力しませんでした</translation>
    </message>
    <message>
        <source>exit code %1</source>
        <translation>終了コード %1</translation>
    </message>
    <message>
        <source>The font has no glyphs: its glyph count reads 0.</source>
        <translation>このフォントにはグリフがありません（グリフ数が 0 です）。</translation>
    </message>
    <message>
        <source>The glyph names and boxes could not be read.</source>
        <translation>グリフ名とバウンディングボックスを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The code points could not be read.</source>
        <translation>コードポイントを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The advance widths could not be read.</source>
        <translation>送り幅を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The vertical metrics could not be read.</source>
        <translation>縦書きメトリクスを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The vertical origins could not be read.</source>
        <translation>縦書き原点を読み込めませんでした。</translation>
    </message>
    <message>
        <source>line %1 of the glyph listing has a malformed box (glyph %2 expected)</source>
        <translation>グリフ一覧の %1 行目のバウンディングボックスが不正です（グリフ %2 の行のはずです）</translation>
    </message>
    <message>
        <source>line %1 of the glyph listing has no box (glyph %2 expected)</source>
        <translation>グリフ一覧の %1 行目にバウンディングボックスがありません（グリフ %2 の行のはずです）</translation>
    </message>
    <message>
        <source>line %1 of the glyph listing has too few fields (glyph %2 expected)</source>
        <translation>グリフ一覧の %1 行目は項目が足りません（グリフ %2 の行のはずです）</translation>
    </message>
    <message>
        <source>the font claims %1 glyphs</source>
        <translation>フォントはグリフが %1 個あるとしています</translation>
    </message>
    <message>
        <source>line %1 of the glyph listing is not a glyph line (glyph %2 expected)</source>
        <translation>グリフ一覧の %1 行目はグリフの行ではありません（グリフ %2 の行のはずです）</translation>
    </message>
    <message>
        <source>line %1 of the glyph listing lists another glyph (glyph %2 expected)</source>
        <translation>グリフ一覧の %1 行目は別のグリフの行です（グリフ %2 の行のはずです）</translation>
    </message>
    <message>
        <source>line %1 of the glyph listing lists a glyph past the font&apos;s glyph count (glyph %2 expected)</source>
        <translation>グリフ一覧の %1 行目はフォントのグリフ数を超えるグリフの行です（グリフ %2 の行のはずです）</translation>
    </message>
    <message>
        <source>the glyph listing ends after %1 glyphs; the font has %2</source>
        <translation>グリフ一覧はグリフ %1 個で終わっていますが、フォントには %2 個あります</translation>
    </message>
    <message>
        <source>The file could not be created.</source>
        <translation>ファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>The PDF could not be started.</source>
        <translation>PDF の書き出しを始められませんでした。</translation>
    </message>
    <message>
        <source>The PDF could not be written.</source>
        <translation>PDF を書き込めませんでした。</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>ファイルに書き込めませんでした。</translation>
    </message>
    <message>
        <source>The PDF could not be exported.</source>
        <translation>PDF を書き出せませんでした。</translation>
    </message>
    <message>
        <source>The font&apos;s units per em or the zoom is 0 or not a number, so the page has no size.</source>
        <translation>フォントの unitsPerEm かズームが 0 または数値ではないため、ページの大きさを決められません。</translation>
    </message>
    <message>
        <source>The covered characters of this font could not be read.</source>
        <translation>このフォントの収録文字を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Sort and check the glyph list</source>
        <translation>グリフリストの並べ替えとチェック</translation>
    </message>
    <message>
        <source>Choose what the search looks for</source>
        <translation>検索する項目を選択</translation>
    </message>
    <message>
        <source>%1 cannot be told apart from another file.</source>
        <translation>%1 をほかのファイルと区別できません。</translation>
    </message>
    <message>
        <source>Another file in this folder has a name that cannot be read (it is not valid UTF-8) and looks the same, so the file chosen cannot be told apart from it. Rename the other file, then select this one again.</source>
        <translation>このフォルダにある別のファイルの名前が読み取れず（UTF-8 として正しくありません）、同じように見えるため、選択したファイルと区別できません。そのファイルの名前を変更してから、もう一度このファイルを選択してください。</translation>
    </message>
    <message>
        <source>The name of a folder on the way to the file is not valid UTF-8, or looks the same as another folder&apos;s name that is not, so the file cannot be found for certain. Rename that folder, then select the file again.</source>
        <translation>ファイルまでのパスにあるフォルダの名前が UTF-8 として正しくないか、正しくない別のフォルダの名前と同じように見えるため、ファイルを確実に見つけられません。そのフォルダの名前を変更してから、もう一度ファイルを選択してください。</translation>
    </message>
    <message>
        <source>The font dump failed; the total glyph count is missing, and the font type is taken from the file&apos;s kind.</source>
        <translation>フォントのダンプに失敗したため、総グリフ数がありません。フォントの種類はファイルの種類から判断しています。</translation>
    </message>
    <message>
        <source>the tool&apos;s exit status could not be collected</source>
        <translation>ツールの終了ステータスを取得できませんでした</translation>
    </message>
</context>
<context>
    <name>Localized</name>
    <message>
        <source>Find</source>
        <comment>kFind</comment>
        <translation>検索</translation>
    </message>
    <message>
        <source>Font Info</source>
        <comment>kFontInfo</comment>
        <translation>フォント情報</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>kStop</comment>
        <translation>停止</translation>
    </message>
    <message>
        <source>Export List (.csv)</source>
        <comment>kExportList</comment>
        <translation>リストを書き出す (.csv)</translation>
    </message>
    <message>
        <source>All Glyphs...</source>
        <comment>kMenuAllGlyphs</comment>
        <translation>すべてのグリフ...</translation>
    </message>
    <message>
        <source>Cheked Glyphs...</source>
        <comment>kMenuChekedGlyphs</comment>
        <translation>チェックしたグリフ...</translation>
    </message>
    <message>
        <source>List</source>
        <comment>kList</comment>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <comment>kUncheckedAll</comment>
        <translation>すべてのチェックを外す</translation>
    </message>
    <message>
        <source>Not have character code</source>
        <comment>Not_have_character_code</comment>
        <translation>文字コードがありません</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <comment>kMenuZoomIn</comment>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <comment>kMenuZoomOut</comment>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Detect FontBBox configuration glyphs</source>
        <comment>Auto_Detection</comment>
        <translation>FontBBox を構成するグリフを検出</translation>
    </message>
    <message>
        <source>glyphs</source>
        <comment>kLabel_glyphs</comment>
        <translation>グリフ</translation>
    </message>
    <message>
        <source>making...</source>
        <comment>kLabel_making</comment>
        <translation>作成中...</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>kDark</comment>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Metrics</source>
        <comment>kMetrics</comment>
        <translation>メトリクス</translation>
    </message>
    <message>
        <source>Axes</source>
        <comment>kLabel_Axes</comment>
        <translation>軸</translation>
    </message>
    <message>
        <source>View Setting</source>
        <comment>View_Setting</comment>
        <translation>表示設定</translation>
    </message>
    <message>
        <source>Check Box - ascending</source>
        <comment>kMenu_Check_Box_ascending</comment>
        <translation>チェックボックス - 昇順</translation>
    </message>
    <message>
        <source>GID - ascending</source>
        <comment>kMenu_GID_ascending</comment>
        <translation>GID - 昇順</translation>
    </message>
    <message>
        <source>yMin - ascending</source>
        <comment>kMenu_yMin_ascending</comment>
        <translation>yMin - 昇順</translation>
    </message>
    <message>
        <source>xMax - descending</source>
        <comment>kMenu_xMax_descending</comment>
        <translation>xMax - 降順</translation>
    </message>
    <message>
        <source>yMax - descending</source>
        <comment>kMenu_yMax_descending</comment>
        <translation>yMax - 降順</translation>
    </message>
    <message>
        <source>xMin - ascending</source>
        <comment>kMenu_xMin_ascending</comment>
        <translation>xMin - 昇順</translation>
    </message>
    <message>
        <source>Extract VORG</source>
        <comment>Extract_VORG</comment>
        <translation>VORG を抽出</translation>
    </message>
    <message>
        <source>Export PDF...</source>
        <comment>kExportPDF</comment>
        <translation>PDF を書き出す...</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <comment>The_file_could_not_be_saved</comment>
        <translation>ファイルを保存できませんでした。</translation>
    </message>
    <message>
        <source>Please check the permissions. You may not have write permission.</source>
        <comment>Please_check_the_permissions_You_may_not_have_write_permission</comment>
        <translation>アクセス権を確認してください。書き込み権限がない可能性があります。</translation>
    </message>
    <message>
        <source>Zoom To Fit</source>
        <comment>kMenuZoomToFit</comment>
        <translation>ウインドウに合わせる</translation>
    </message>
    <message>
        <source>This font is not supported. All information is not acquired.</source>
        <comment>This_font_is_not_supported_All_information_is_not_acquired</comment>
        <translation>このフォントはサポートされていません。すべての情報を取得できませんでした。</translation>
    </message>
    <message>
        <source>Code point</source>
        <comment>kCodepoint</comment>
        <translation>コードポイント</translation>
    </message>
    <message>
        <source>Character</source>
        <comment>kCharacter</comment>
        <translation>文字</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <comment>kLabelTransparencyGlyphShape</comment>
        <translation>透明度:</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <comment>kHorizontal</comment>
        <translation>横組み</translation>
    </message>
    <message>
        <source>Vertical</source>
        <comment>kVertical</comment>
        <translation>縦組み</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>kDirection</comment>
        <translation>組み方向</translation>
    </message>
    <message>
        <source>Extract VORG (simulation)</source>
        <comment>Extract_VORG_simulation</comment>
        <translation>VORG を抽出（シミュレーション）</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <comment>Hide_Sidebar</comment>
        <translation>サイドバーを隠す</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <comment>Show_Sidebar</comment>
        <translation>サイドバーを表示</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <comment>kSlideshow</comment>
        <translation>スライドショー</translation>
    </message>
    <message>
        <source>sec</source>
        <comment>ksec</comment>
        <translation>秒</translation>
    </message>
    <message>
        <source>Delay:</source>
        <comment>kDelay</comment>
        <translation>間隔:</translation>
    </message>
    <message>
        <source>Until the start:</source>
        <comment>kLabel_Until_the_start</comment>
        <translation>開始まで:</translation>
    </message>
    <message>
        <source>Run</source>
        <comment>kRun</comment>
        <translation>実行</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <comment>kOpenRecent</comment>
        <translation>最近使った項目を開く</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <comment>kClearMenu</comment>
        <translation>メニューを消去</translation>
    </message>
    <message>
        <source>Copy GID</source>
        <comment>Copy_GID</comment>
        <translation>GID をコピー</translation>
    </message>
    <message>
        <source>Copy Name/CID</source>
        <comment>Copy_Name_CID</comment>
        <translation>名前/CID をコピー</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>kSave</comment>
        <translation>保存</translation>
    </message>
    <message>
        <source>en</source>
        <comment>klang</comment>
        <translation>ja</translation>
    </message>
    <message>
        <source>Update Font Menu</source>
        <comment>Update_Font_Menu</comment>
        <translation>フォントメニューを更新</translation>
    </message>
    <message>
        <source>Select Font File...</source>
        <comment>kSelectFontFile</comment>
        <translation>フォントファイルを選択...</translation>
    </message>
    <message>
        <source>Change Log</source>
        <comment>Change_Log</comment>
        <translation>変更履歴</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <comment>kSidebar</comment>
        <translation>サイドバー</translation>
    </message>
    <message>
        <source>Zoom In More</source>
        <comment>kMenuZoomInMore</comment>
        <translation>さらに拡大</translation>
    </message>
    <message>
        <source>Zoom Out More</source>
        <comment>kMenuZoomOutMore</comment>
        <translation>さらに縮小</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <comment>kColorMode</comment>
        <translation>カラーモード</translation>
    </message>
    <message>
        <source>Light</source>
        <comment>kLight</comment>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Blue</source>
        <comment>kBlue</comment>
        <translation>ブルー</translation>
    </message>
    <message>
        <source>Glyph Shape:</source>
        <comment>kLabelGlyphShape</comment>
        <translation>グリフの形状:</translation>
    </message>
    <message>
        <source>Outline</source>
        <comment>kOutline</comment>
        <translation>アウトライン</translation>
    </message>
    <message>
        <source>families</source>
        <comment>kLabel_families</comment>
        <translation>ファミリー</translation>
    </message>
    <message>
        <source>Styles</source>
        <comment>kLabel_Styles</comment>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Family Name</source>
        <comment>Family_Name</comment>
        <translation>ファミリー名</translation>
    </message>
    <message>
        <source>[WARNING]: Variable fonts are not supported. The information is incorrect.</source>
        <comment>kWARNING_UnsupportedVF</comment>
        <translation>[警告]: バリアブルフォントには対応していません。情報は正しくありません。</translation>
    </message>
</context>
<context>
    <name>LocalizedMenu</name>
    <message>
        <source>Delete</source>
        <comment>kDelete</comment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Cut</source>
        <comment>kCut</comment>
        <translation>カット</translation>
    </message>
    <message>
        <source>File</source>
        <comment>kFile</comment>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>kEdit</comment>
        <translation>編集</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>kCopy</comment>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <comment>kPaste</comment>
        <translation>ペースト</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>kHelp</comment>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Select All</source>
        <comment>kSelectAll</comment>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>kFileClose</comment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>kWindow</comment>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <comment>kMinimize</comment>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Zoom</source>
        <comment>kZoom</comment>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <comment>kBringAllToFront</comment>
        <translation>すべてを手前に移動</translation>
    </message>
    <message>
        <source>en</source>
        <comment>kLocal</comment>
        <translation>ja</translation>
    </message>
    <message>
        <source>View</source>
        <comment>kView</comment>
        <translation>表示</translation>
    </message>
    <message>
        <source>Change Log</source>
        <comment>kChangeLog</comment>
        <translation>変更履歴</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Could not save settings.</source>
        <comment>Could_not_save_settings</comment>
        <translation>設定を保存できませんでした。</translation>
    </message>
    <message>
        <source>There is no configuration folder to write to.</source>
        <translation>書き込める設定フォルダがありません。</translation>
    </message>
</context>
</TS>
