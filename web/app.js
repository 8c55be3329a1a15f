// The page's front end: it reads the claims box, hands the text to the core
// (compiled to WebAssembly, see zelkit_web.cc) and shows the result. Every
// rule of the analysis lives in the core; nothing here reads claims.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const inputBox = $('Memo1');
  const runButton = $('Button');
  const treeBox = $('Memo3');
  let zelkit = null;

  // The core's WebAssembly is inside the page as base64, so that nothing is
  // fetched, not even from the page's own folder.
  function wasmBinary() {
    const text = atob($('ZelkitWasm').textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function showError(message) {
    $('ErrorMessage').textContent = message;
    $('ErrorBox').showModal();
  }

  // As in the window: the tree box is emptied first, the claims box is never
  // changed, and an error leaves the tree box empty.
  function run() {
    if (!zelkit || $('ErrorBox').open) return;
    showTree('');
    setStatus('');
    $('TreeNotice').textContent = '';
    $('ChecksTab').classList.remove('attention');
    let result;
    try {
      result = zelkit.runAnalysis(inputBox.value);
    } catch (error) {
      // The core reports its own errors as messages; this is the WebAssembly
      // machine itself failing, after which only a new page helps.
      showError(`解析を実行できませんでした (${error}). ページを開き直してください`);
      return;
    }
    // The checks follow once the tree, or the error, is on the screen (after
    // the next frame): they work also where the exact reading fails.
    const text = inputBox.value;
    requestAnimationFrame(() => setTimeout(() => runChecks(text), 0));
    if (result.error) {
      showError(result.error);
      return;
    }
    showTree(result.tree);
  }

  // The analysis pages: the checks' findings with the counts, the claims
  // table and the full reading's tree, each as the core wrote it.
  let checks = null;

  function runChecks(text) {
    try {
      checks = zelkit.checkClaims(text);
    } catch (error) {
      checks = null;
      showError(`チェックを実行できませんでした (${error}). ページを開き直してください`);
      return;
    }
    $('Counts').textContent = checks.counts;
    // Under the tree, where it differs from the full reading; an error or a
    // difference marks the チェック tab, as the window brings its findings up.
    $('TreeNotice').textContent = checks.treeNotice;
    $('ChecksTab').classList.toggle('attention', checks.callsForAttention);
    showFindings(JSON.parse(checks.findingsJson));
    showTable(JSON.parse(checks.tableJson));
    $('FullTree').textContent = checks.fullTree || checks.fullTreeError;
    showPicture(checks.dot, checks.pictureLimit);
    document.documentElement.dataset.checked = String(Number(document.documentElement.dataset.checked ?? 0) + 1);
  }

  // The picture is laid out by Graphviz (dot), itself WebAssembly inside
  // the page.
  let graphviz = null;
  let pictureSvg = '';

  function showPicture(dot, limit) {
    pictureSvg = '';
    if (limit) {
      $('Picture').textContent = limit;
      return;
    }
    graphviz ??= Viz.instance();
    const shownFor = checks;
    graphviz.then((viz) => {
      if (checks !== shownFor) return;
      pictureSvg = viz.renderString(dot, { format: 'svg', engine: 'dot' });
      $('Picture').innerHTML = pictureSvg;
      document.documentElement.dataset.pictured = String(Number(document.documentElement.dataset.pictured ?? 0) + 1);
    }).catch((error) => {
      if (checks !== shownFor) return;
      $('Picture').textContent = zelkit.pictureFailureMessage(String(error));
    });
  }

  // Each finding as the core words it: [severity code, severity name, claim,
  // message, code], all strings.
  function showFindings(findings) {
    const body = $('Findings').tBodies[0];
    body.replaceChildren(...findings.map(([severity, severityName, claim, message, code]) => {
      const row = document.createElement('tr');
      row.className = severity;
      for (const cell of [severityName, claim ? `請求項${claim}` : '', message, code]) {
        row.insertCell().textContent = cell;
      }
      return row;
    }));
  }

  // The claims table's cells, the header first.
  function showTable([header, ...rows]) {
    const table = $('ClaimsTable');
    const head = document.createElement('tr');
    for (const name of header) head.append(Object.assign(document.createElement('th'), { textContent: name }));
    table.tHead.replaceChildren(head);
    table.tBodies[0].replaceChildren(...rows.map((cells) => {
      const row = document.createElement('tr');
      for (const cell of cells) row.insertCell().textContent = cell;
      return row;
    }));
  }

  // The tree box. A tree may have 10^6 rows, more than a browser lays out in
  // good time, so the box lays out only the rows in view (and a few around
  // them) and moves them to where they stand in the whole tree.
  const treeRows = treeBox.querySelector('.rows');
  const treeExtent = treeBox.querySelector('.extent');
  const kRowsAround = 20;
  let tree = '';  // as the core gave it: rows joined by CR LF
  let treeLines = [];

  function rowHeight() {
    return parseFloat(getComputedStyle(treeBox).lineHeight);
  }

  // The widest row in pixels: ASCII digits are one cell, the connectors and
  // the filler two, in a font that lines the tree up.
  function widestRow(lines) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(treeRows).font;
    const cell = context.measureText('0000000000').width / 10;
    let widest = 0;
    for (const line of lines) {
      let cells = 0;
      for (let i = 0; i < line.length; ++i) cells += line.charCodeAt(i) < 0x80 ? 1 : 2;
      widest = Math.max(widest, cells);
    }
    return Math.ceil(widest * cell);
  }

  function showTree(text) {
    tree = text;
    treeLines = text ? text.split('\r\n') : [];
    if (treeLines.at(-1) === '') treeLines.pop();  // after the last row's CR LF
    if (text) {
      treeBox.dataset.rows = String(treeLines.length);
    } else {
      delete treeBox.dataset.rows;
    }
    treeExtent.style.height = `${treeLines.length * rowHeight() + 4}px`;
    treeExtent.style.width = `${widestRow(treeLines) + 8}px`;
    treeBox.scrollTop = 0;
    treeBox.scrollLeft = 0;
    showRowsInView();
  }

  function showRowsInView() {
    const height = rowHeight();
    const first = Math.max(0, Math.floor(treeBox.scrollTop / height) - kRowsAround);
    const count = Math.ceil(treeBox.clientHeight / height) + 2 * kRowsAround;
    treeRows.style.transform = `translateY(${first * height}px)`;
    treeRows.textContent = treeLines.slice(first, first + count).join('\n');
  }

  function setStatus(text) {
    $('Status').textContent = text;
  }

  // The tree leaves the page with the line ends chosen: CR LF gives exactly
  // what the window and `zelkit-tree --crlf` give.
  function treeText() {
    const lineEnd = document.querySelector('input[name="LineEnd"]:checked').value;
    return lineEnd === 'crlf' ? tree : tree.replace(/\r\n/g, '\n');
  }

  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Where the clipboard API is refused, copy through a selection.
      const scratch = document.createElement('textarea');
      scratch.value = text;
      document.body.append(scratch);
      scratch.select();
      document.execCommand('copy');
      scratch.remove();
    }
  }

  // Saved by the browser itself as a download: UTF-8 without a byte order
  // mark, as the tool writes it.
  function saveText(text, fileName, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // The pages under the button, one tab each: the tree, and the pages of the
  // analysis as they are added (each a tab in #Pages and its tabpanel).
  function showPage(tab) {
    for (const each of document.querySelectorAll('#Pages [role="tab"]')) {
      const selected = each === tab;
      each.setAttribute('aria-selected', String(selected));
      $(each.getAttribute('aria-controls')).hidden = !selected;
    }
    if (tab.id === 'TreeTab') showRowsInView();
  }

  function connect() {
    for (const tab of document.querySelectorAll('#Pages [role="tab"]')) {
      tab.addEventListener('click', () => showPage(tab));
    }
    runButton.addEventListener('click', run);
    treeBox.addEventListener('scroll', showRowsInView, { passive: true });
    new ResizeObserver(showRowsInView).observe(treeBox);
    // Ctrl+Enter runs from anywhere in the page, and so does Alt+R where the
    // browser leaves that key to the page (not an access key: those differ
    // from browser to browser, Alt+Shift in Firefox).
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        run();
      } else if (event.altKey && !event.ctrlKey && (event.key === 'r' || event.key === 'R')) {
        event.preventDefault();
        run();
      }
    });
    $('CopyTree').addEventListener('click', async () => {
      await copyText(treeText());
      setStatus('ツリーをコピーしました');
    });
    $('SaveTree').addEventListener('click', () => {
      saveText(treeText(), 'claim_tree.txt', 'text/plain;charset=utf-8');
    });
    const saveChecks = (id, field, fileName, type) => $(id).addEventListener('click', () => {
      if (checks) saveText(checks[field], fileName, type);
    });
    saveChecks('SaveFindings', 'findingsText', 'findings.txt', 'text/plain;charset=utf-8');
    saveChecks('SaveFindingsCsv', 'findingsCsv', 'findings.csv', 'text/csv;charset=utf-8');
    saveChecks('SaveTable', 'tableTsv', 'claims_table.tsv', 'text/tab-separated-values;charset=utf-8');
    saveChecks('SaveTableCsv', 'tableCsv', 'claims_table.csv', 'text/csv;charset=utf-8');
    saveChecks('SaveFullTree', 'fullTree', 'full_tree.txt', 'text/plain;charset=utf-8');
    $('SavePicture').addEventListener('click', () => {
      if (pictureSvg) saveText(pictureSvg, 'claims.svg', 'image/svg+xml');
    });
    $('CopyFindings').addEventListener('click', () => checks && copyText(checks.findingsText));
    $('CopyTable').addEventListener('click', () => checks && copyText(checks.tableTsv));
  }

  connect();
  createZelkitModule({ wasmBinary: wasmBinary() }).then((module) => {
    zelkit = module;
    runButton.disabled = false;
    document.documentElement.dataset.ready = 'true';
  }, (error) => {
    showError(`WebAssembly を読み込めませんでした: ${error}. ブラウザーを新しい版にしてください`);
  });
})();
