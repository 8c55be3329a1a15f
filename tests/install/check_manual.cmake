# The HTML manual of the build: one UTF-8 page in Japanese made from the
# Japanese manual (docs/manual/ja), its Japanese text intact, with none of
# the English manual and none of the developers' pages, and every picture it
# shows beside it. Run by CTest with MANUAL; see CMakeLists.txt.
if(NOT EXISTS ${MANUAL})
  message(FATAL_ERROR "no manual at ${MANUAL}")
endif()
file(READ ${MANUAL} manual)
set(faults "")
# Each section has an id that the contents at the top link to.
foreach(expected IN ITEMS
    "<meta charset=\"utf-8\">" "<html lang=\"ja\">"
    "<a href=\"#section-1\">できること</a>" "<h2 id=\"section-1\">できること</h2>"
    "\">樹形図：行ごとの読みと全文の読み</h2>" "\">ウィンドウ</h2>" "<h3>解析結果ウィンドウ</h3>"
    "\">ブラウザーで使う：オフラインのページ</h2>" "\">コマンドライン</h2>" "\">チェック</h2>"
    "<h3>判定の行</h3>" "<h3>出願日</h3>" "\">英語・中国語・韓国語の請求項</h2>" "\">補正の比較</h2>"
    "ヘルプ &gt; 操作方法" "ツール &gt; 行ごとの読みの樹形図" "<code>multi-multi</code>"
    "拒絶の理由になる記載は見つかりませんでした" "【請求項１】")
  string(FIND "${manual}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND faults "lacks ${expected}")
  endif()
endforeach()
# The English manual's sections, the front page's and the developers' pages'.
foreach(unwanted IN ITEMS ">The window</h2>" ">Checks</h2>" ">Installing</h2>"
    ">The folders</h2>" ">The layering rules</h2>" ">The builds</h2>")
  string(FIND "${manual}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "holds ${unwanted}")
  endif()
endforeach()

get_filename_component(folder ${MANUAL} DIRECTORY)
string(REGEX MATCHALL "<img src=\"[^\"]*\"" pictures "${manual}")
if(NOT pictures)
  list(APPEND faults "shows no picture")
endif()
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE "^<img src=\"(.*)\"$" "\\1" path "${picture}")
  # Named as the installed folder holds it: docs/NAME beside the page.
  if(NOT path MATCHES "^docs/[^/]+$" OR NOT EXISTS ${folder}/${path})
    list(APPEND faults "shows ${path}, which is not beside it")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${MANUAL}:\n  ${faults}")
endif()
