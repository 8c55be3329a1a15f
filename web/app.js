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

  // What the page says of its own state, as the core words it (put inside
  // the page when it is built, so that it is there also when the core's
  // WebAssembly is not). A failure's text holds "%1" for the browser's reason.
  const texts = JSON.parse($('PageTexts').textContent);
  // The trees' names are the core's, in the tabs and the buttons that save them.
  $('TreeTab').textContent = texts.treeName;
  $('FullTreeTab').textContent = texts.fullTreeName;
  $('CopyTree').textContent = `${texts.treeName}をコピー`;
  $('ExactTreeName').textContent = texts.exactTreeName;
  $('ExactTreeLabel').title = texts.exactTreeHint;
  $('FiledName').textContent = texts.filingDateName;
  $('FiledLabel').title = texts.filingDateHint;
  $('SaveTree').textContent = `${texts.treeName}を保存`;
  $('SaveFullTree').textContent = `${texts.fullTreeName}を保存`;
  const withReason = (text, reason) => text.replace('%1', () => String(reason));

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
  let newestRun = 0;
  // The whole tree comes as UTF-16 in the core's memory (zelkit_web.cc).
  const treeDecoder = new TextDecoder('utf-16le');

  function run() {
    if (!zelkit || $('ErrorBox').open) return;
    const runNumber = ++newestRun;
    stopPicture();  // the picture of an older run is no longer wanted
    showTree();
    setStatus('');
    $('TreeNotice').textContent = '';
    shownNotice = null;
    $('ChecksTab').classList.remove('attention');
    const text = inputBox.value;
    showChecksUnderWay(true);
    let result;
    try {
      result = zelkit.runAnalysis(text, $('ExactTree').checked);
    } catch (error) {
      // The core reports its own errors as messages; this is the WebAssembly
      // machine itself failing, after which only a new page helps.
      showChecksUnderWay(false);
      showError(withReason(texts.runFailure, error));
      return;
    }
    if (result.refused) {
      // Over the input limit: nothing is read, and the last checks go.
      showChecksUnderWay(false);
      clearChecks();
      showError(result.error);
      return;
    }
    // The checks follow once the tree, or the error, is on the screen (after
    // the next frame): they work also where the exact reading fails.
    requestAnimationFrame(() => setTimeout(() => runChecks(text, runNumber), 0));
    if (result.error) {
      showError(result.error);
      return;
    }
    showTree(result.rows, result.widestCells);
    // Which reading drew the tree and why, at once; the line-by-line tree's
    // differences come with the checks.
    shownNotice = result.noticeSet ? result.notice : null;
    $('TreeNotice').textContent = shownNotice ?? '';
  }
  let shownNotice = null;

  // While the checks run the page shows that it is busy: they run on the
  // page's thread, so the sign is set before they start.
  function showChecksUnderWay(underWay) {
    document.documentElement.toggleAttribute('data-busy', underWay);
    $('ChecksTab').classList.toggle('busy', underWay);
    for (const page of ['ChecksPage', 'TablePage']) $(page).setAttribute('aria-busy', String(underWay));
    if (underWay) $('Counts').textContent = texts.checksUnderWay;
  }

  // The analysis pages: the checks' findings with the counts, the claims
  // table and the full reading's tree, each as the core wrote it. The
  // findings and the table belong to checkedText, the text they were found
  // in: their offsets point into it and into no other.
  let checks = null;
  let checkedText = '';

  // The filing date the checks choose their rules by, kept between visits;
  // '' for today's rules.
  const filedKey = 'zelkit.filed';

  function filed() {
    const written = $('Filed').value;
    const refused = zelkit.filingDateMessage(written);
    $('FiledNotice').textContent = refused;
    return refused ? '' : written;
  }

  function runChecks(text, runNumber) {
    if (runNumber !== newestRun) return;  // a newer run's checks follow
    try {
      checks = zelkit.checkClaims(text, filed());
    } catch (error) {
      showChecksUnderWay(false);
      clearChecks();
      showError(withReason(texts.checksFailure, error));
      return;
    }
    checkedText = text;
    showChecksUnderWay(false);
    $('Verdict').textContent = checks.verdict;
    $('Counts').textContent = checks.counts;
    $('MultiMultiList').textContent = checks.multiMulti;
    $('MultiMultiList').hidden = checks.multiMulti === '';
    // Under the tree, where it differs from the full reading; an error or a
    // difference marks the チェック tab, as the window brings its findings up.
    // Which tree is shown and why, then the verdict, as the window's line says
    // them: on the tree's tab too, whether the office will refuse the claims.
    $('TreeNotice').textContent = [shownNotice ?? checks.treeNotice, checks.verdict].filter((part) => part).join('\n');
    $('ChecksTab').classList.toggle('attention', checks.callsForAttention);
    showFindings(JSON.parse(checks.findingsJson));
    showTable(JSON.parse(checks.tableJson), JSON.parse(checks.claimSpansJson));
    $('FullTree').textContent = checks.fullTree;
    // The picture is asked for once the findings are on the screen: making
    // its worker takes the page's thread for a moment.
    const { dot, pictureLimit } = checks;
    picture.note(pictureLimit || texts.pictureBeingLaidOut);
    requestAnimationFrame(() => setTimeout(() => runNumber === newestRun && showPicture(dot, pictureLimit), 0));
    document.documentElement.dataset.checked = String(Number(document.documentElement.dataset.checked ?? 0) + 1);
  }

  // No findings, table, tree or picture of an earlier text stay when a run
  // ends without checks.
  function clearChecks() {
    checks = null;
    checkedText = null;
    for (const id of ['Verdict', 'Counts', 'MultiMultiList', 'FindingDetail', 'FindingNotice', 'TableNotice', 'FullTree']) {
      $(id).textContent = '';
    }
    $('MultiMultiList').hidden = true;
    replaceRows($('Findings').tBodies[0], []);
    $('ClaimsTable').tHead.replaceChildren();
    replaceRows($('ClaimsTable').tBodies[0], []);
    claimSpans = [];
    picture.note('');
  }

  // The report (the counts, the findings, the table and the tree, as the
  // core writes it) printed as a document of its own, in a frame out of
  // sight: the browser's print dialog offers to save it as PDF as well.
  function printReport() {
    if (!checks) return;
    const frame = $('PrintFrame');
    frame.addEventListener('load', () => frame.contentWindow.print(), { once: true });
    frame.srcdoc = checks.reportHtml;
  }

  // Selects text[begin, end) in the claims box and scrolls it into view, if
  // the box still holds the text the checks were made of; otherwise says so
  // in notice and selects nothing.
  function selectChecked(begin, end, notice) {
    selectInput(checkedText, begin, end, notice);
  }

  // The same for any text the box held when its results were made.
  function selectInput(madeOf, begin, end, notice) {
    if (inputBox.value !== madeOf) {
      notice.textContent = texts.findingOfEarlierText;
      return;
    }
    notice.textContent = '';
    inputBox.focus({ preventScroll: true });
    inputBox.setSelectionRange(begin, end);
    scrollInputTo(begin);
  }

  // The box does not wrap: a line is a row, and the text before the offset
  // on its line gives the column.
  function scrollInputTo(offset) {
    const before = inputBox.value.slice(0, offset);
    const row = before.split('\n').length - 1;
    const lineHeight = parseFloat(getComputedStyle(inputBox).lineHeight);
    const top = row * lineHeight;
    if (top < inputBox.scrollTop || top + lineHeight > inputBox.scrollTop + inputBox.clientHeight) {
      inputBox.scrollTop = Math.max(0, top - (inputBox.clientHeight - lineHeight) / 2);
    }
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(inputBox).font;
    const left = context.measureText(before.slice(before.lastIndexOf('\n') + 1)).width;
    if (left < inputBox.scrollLeft || left > inputBox.scrollLeft + inputBox.clientWidth - 40) {
      inputBox.scrollLeft = Math.max(0, left - inputBox.clientWidth / 3);
    }
  }

  // The picture is laid out by Graphviz (dot, itself WebAssembly inside the
  // page) in a worker, so that the page's thread is never held by a layout.
  // The worker is made of the page's own text, so nothing is fetched; it lays
  // out one picture at a time, and a newer run ends one still under way by
  // ending the worker. A layout gets the core's time budget, counted from the
  // moment the worker starts it (Graphviz compiled and ready), as the window
  // and the tool count it; one still under way then is ended too.
  let pictureWorker = null;
  let pictureWorkerUrl = null;
  let pictureJob = 0;  // the layout under way, 0 for none
  let pictureJobs = 0;
  let pictureTimer = 0;

  // The worker's own code: it sees nothing of this file but this function.
  function layOutPictures() {
    const graphviz = Viz.instance();
    globalThis.onmessage = async ({ data: { job, dot } }) => {
      try {
        const viz = await graphviz;
        globalThis.postMessage({ job, started: true });
        globalThis.postMessage({ job, svg: viz.renderString(dot, { format: 'svg', engine: 'dot' }) });
      } catch (error) {
        globalThis.postMessage({ job, error: String(error) });
      }
    };
  }

  function startPictureWorker() {
    pictureWorkerUrl ??= URL.createObjectURL(new Blob(
      [`${$('Graphviz').textContent}\n(${layOutPictures})();\n`], { type: 'text/javascript' }));
    const worker = new Worker(pictureWorkerUrl);
    const current = (job) => worker === pictureWorker && job === pictureJob;
    const done = (job) => {
      if (!current(job)) return false;
      clearTimeout(pictureTimer);
      pictureJob = 0;
      return true;
    };
    worker.onmessage = ({ data: { job, started, svg, error } }) => {
      if (started) {
        if (current(job)) pictureTimer = setTimeout(() => overTime(job), zelkit.pictureTimeBudgetMilliseconds());
        return;
      }
      if (!done(job)) return;
      if (svg) {
        picture.show(svg);
        document.documentElement.dataset.pictured = String(Number(document.documentElement.dataset.pictured ?? 0) + 1);
      } else {
        picture.note(zelkit.pictureFailureMessage(error));
      }
    };
    // The worker itself failed (out of memory, say): the next picture gets
    // a new one.
    worker.onerror = (event) => {
      event.preventDefault();
      if (!done(pictureJob)) return;
      pictureWorker = null;
      worker.terminate();
      picture.note(zelkit.pictureFailureMessage(event.message || 'Worker'));
    };
    const overTime = (job) => {
      if (!current(job)) return;
      stopPicture();
      picture.note(zelkit.pictureOverTimeMessage());
    };
    return worker;
  }

  function stopPicture() {
    clearTimeout(pictureTimer);
    if (!pictureJob) return;
    pictureWorker.terminate();
    pictureWorker = null;
    pictureJob = 0;
  }

  function showPicture(dot, limit) {
    stopPicture();
    if (limit) {
      picture.note(limit);
      return;
    }
    picture.note(texts.pictureBeingLaidOut);
    pictureWorker ??= startPictureWorker();
    pictureJob = ++pictureJobs;
    pictureWorker.postMessage({ job: pictureJob, dot });
  }

  // The picture's pane, as the window's: fitted to the pane at first (a
  // small picture at its own size), zoomed by buttons, Ctrl+wheel and
  // Ctrl +, -, 0, and moved by dragging.
  const picture = (() => {
    const pane = $('Picture');
    let svgText = '';
    let svg = null;
    let width = 0;  // the picture's own size in CSS pixels
    let height = 0;
    let scale = 1;
    let fitting = true;

    function setScale(newScale) {
      scale = newScale;
      svg.setAttribute('width', String(width * scale));
      svg.setAttribute('height', String(height * scale));
    }

    function fit() {
      if (!svg || pane.clientWidth === 0) return;  // hidden: fitted when shown
      setScale(Math.min(1, pane.clientWidth / width, pane.clientHeight / height));
    }

    // By factor about the pane's point (x, y) in client coordinates, by
    // default its middle, between a twentieth and twenty times.
    function zoomBy(factor, x, y) {
      if (!svg || (factor > 1 && scale > 20) || (factor < 1 && scale < 0.05)) return;
      fitting = false;
      const rect = pane.getBoundingClientRect();
      const atX = (x ?? rect.left + pane.clientWidth / 2) - rect.left;
      const atY = (y ?? rect.top + pane.clientHeight / 2) - rect.top;
      const pictureX = (pane.scrollLeft + atX) / scale;
      const pictureY = (pane.scrollTop + atY) / scale;
      setScale(scale * factor);
      pane.scrollLeft = pictureX * scale - atX;
      pane.scrollTop = pictureY * scale - atY;
    }

    function fitToPane() {
      fitting = true;
      fit();
    }

    function connect() {
      new ResizeObserver(() => fitting && fit()).observe(pane);
      pane.addEventListener('wheel', (event) => {
        if (!event.ctrlKey || !svg || event.deltaY === 0) return;
        event.preventDefault();
        zoomBy(event.deltaY < 0 ? 1.25 : 0.8, event.clientX, event.clientY);
      }, { passive: false });
      pane.addEventListener('keydown', (event) => {
        if (!(event.ctrlKey || event.metaKey)) return;
        const zoom = { '+': () => zoomBy(1.25), '=': () => zoomBy(1.25), '-': () => zoomBy(0.8), 0: fitToPane }[event.key];
        if (!zoom) return;
        event.preventDefault();
        zoom();
      });
      let drag = null;
      pane.addEventListener('pointerdown', (event) => {
        if (event.button !== 0 || !svg) return;
        drag = { x: event.clientX, y: event.clientY, left: pane.scrollLeft, top: pane.scrollTop };
        pane.setPointerCapture(event.pointerId);
        pane.classList.add('dragging');
      });
      pane.addEventListener('pointermove', (event) => {
        if (!drag) return;
        pane.scrollLeft = drag.left - (event.clientX - drag.x);
        pane.scrollTop = drag.top - (event.clientY - drag.y);
      });
      const drop = () => {
        drag = null;
        pane.classList.remove('dragging');
      };
      // A click that did not move the picture chooses the claim under it.
      pane.addEventListener('pointerup', (event) => {
        const moved = drag && Math.hypot(event.clientX - drag.x, event.clientY - drag.y) > 4;
        drop();
        if (moved) return;
        const node = document.elementsFromPoint(event.clientX, event.clientY)
          .map((element) => element.closest('g.node')).find(Boolean);
        const id = node?.querySelector('title')?.textContent.match(/^c(\d+)$/);
        if (id) selectClaim(Number(id[1]), $('PictureNotice'));
      });
      pane.addEventListener('pointercancel', drop);
      $('ZoomIn').addEventListener('click', () => zoomBy(1.25));
      $('ZoomOut').addEventListener('click', () => zoomBy(0.8));
      $('ZoomFit').addEventListener('click', fitToPane);
    }

    // PNG at twice the picture's size, on white, as the window saves it
    // (less where a canvas could not be that large).
    async function png() {
      const image = new Image();
      image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svgText)}`;
      await image.decode();
      const times = Math.min(2, 16384 / width, 16384 / height);
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(width * times);
      canvas.height = Math.round(height * times);
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      return new Promise((done) => canvas.toBlob(done, 'image/png'));
    }

    // A picture of 400 claims and 1,000 arrows is some 1,400 elements, which
    // the browser parses, lays out and paints in one long task if they come
    // at once. So the <svg> and its graph come first, and then the
    // claims and arrows a batch at a time, each batch in a task of its own
    // after a frame has been drawn, and only while the pane is shown: the
    // page's thread is never held for long, and a picture that comes while
    // another page is shown costs nothing until the pane is opened. The pane
    // is aria-busy until the last batch is in.
    let batches = [];
    let graph = null;
    let drawing = 0;  // the picture being put in, 0 for none
    let drawings = 0;
    let waiting = false;  // for the pane to be shown
    const kBatchCharacters = 12_000;

    // Graphviz writes the <svg>, its graph's group, then each claim, arrow
    // and cluster as a comment and a group of its own, none inside another.
    // Where the text is not of that shape it comes in one batch.
    function pictureBatches(text) {
      const open = /<g id="graph0"[^>]*>/.exec(text);
      const close = text.lastIndexOf('</g>');
      if (!open || close < open.index) return null;
      const head = text.slice(0, open.index + open[0].length);
      const tail = text.slice(close);
      const pieces = text.slice(head.length, close).split(/(?=\n<!-- )/);
      const balanced = (part) => (part.match(/<g[\s>]/g) ?? []).length === (part.match(/<\/g>/g) ?? []).length;
      const parts = [];
      for (const piece of pieces) {
        if (parts.length && parts.at(-1).length < kBatchCharacters) {
          parts[parts.length - 1] += piece;
        } else {
          parts.push(piece);
        }
      }
      return parts.every(balanced) ? { shell: head + tail, parts } : null;
    }

    function drawBatch(picture) {
      if (picture !== drawing) return;
      if (pane.clientWidth === 0) {
        waiting = true;
        return;
      }
      const range = document.createRange();
      range.selectNodeContents(graph);
      graph.append(range.createContextualFragment(batches.shift()));
      if (batches.length === 0) {
        drawing = 0;
        pane.setAttribute('aria-busy', 'false');
        return;
      }
      nextBatch(picture);
    }

    // After the next frame, so that what came in is drawn first.
    const nextBatch = (picture) => requestAnimationFrame(() => setTimeout(() => drawBatch(picture)));

    function startDrawing(text) {
      const split = pictureBatches(text);
      pane.innerHTML = split ? split.shell : text;
      svg = pane.querySelector('svg');
      graph = svg?.querySelector('g');
      batches = split && graph ? split.parts : [];
      drawing = batches.length ? ++drawings : 0;
      waiting = false;
      pane.setAttribute('aria-busy', String(batches.length > 0));
      if (batches.length) nextBatch(drawing);
    }

    function stopDrawing() {
      drawing = 0;
      batches = [];
      graph = null;
      waiting = false;
      pane.setAttribute('aria-busy', 'false');
    }

    return {
      connect,
      png,
      svg: () => svgText,
      show(text) {
        svgText = text;
        startDrawing(text);
        // Graphviz gives its size in points; the SVG's lengths convert it.
        width = svg.width.baseVal.value;
        height = svg.height.baseVal.value;
        pane.scrollLeft = 0;
        pane.scrollTop = 0;
        fitToPane();
      },
      // The pane is shown: a picture waiting for it goes on.
      shown() {
        if (!waiting) return;
        waiting = false;
        nextBatch(drawing);
      },
      note(text) {
        svgText = '';
        svg = null;
        stopDrawing();
        pane.replaceChildren(Object.assign(document.createElement('p'), { className: 'note', textContent: text }));
      },
    };
  })();

  // Each finding as the core words it: [severity code, severity name, claim,
  // message, code, phrase begin, phrase end], all strings. Choosing one
  // shows its message whole and selects its phrase in the claims box.
  function showFindings(findings) {
    const body = $('Findings').tBodies[0];
    $('FindingDetail').textContent = findings.length ? findings[0][3] : '';
    $('FindingNotice').textContent = '';
    replaceRows(body, findings.map((finding) => findingRow(finding, (message, begin, end) => {
      $('FindingDetail').textContent = message;
      if (end > begin) selectChecked(begin, end, $('FindingNotice'));
    })));
  }

  // A finding as a row of a findings table: its severity, claim, message
  // and code; choosing it calls chosen(message, begin, end).
  function findingRow([severity, severityName, claim, message, code, begin, end], chosen) {
    const row = document.createElement('tr');
    row.className = severity;
    row.tabIndex = 0;
    for (const cell of [severityName, claim, message, code]) row.insertCell().textContent = cell;
    row.chosen = () => chosen(message, Number(begin), Number(end));
    return row;
  }

  // The claims table's cells, the header first; spans[i] is the text of the
  // claim in row i, which choosing the row selects. A click on a header
  // sorts by its column, as the window's table: numbers as numbers, other
  // cells as text; again on the same header, the other way round.
  let tableSort = { column: 0, descending: false };
  // Each claim's text, by its index among the claims: the table's rows and
  // the picture's nodes ("c3" is index 3) select it.
  let claimSpans = [];

  function selectClaim(index, notice) {
    if (!claimSpans[index]) return;
    const [begin, end] = claimSpans[index].map(Number);
    selectChecked(begin, end, notice);
  }

  function showTable([header, ...rows], spans) {
    claimSpans = spans;
    const table = $('ClaimsTable');
    const head = document.createElement('tr');
    header.forEach((name, column) => {
      const cell = Object.assign(document.createElement('th'), { textContent: name, tabIndex: 0 });
      cell.chosen = () => sortTable(column);
      head.append(cell);
    });
    table.tHead.replaceChildren(head);
    $('TableNotice').textContent = '';
    replaceRows(table.tBodies[0], rows.map((cells, i) => {
      const row = document.createElement('tr');
      row.tabIndex = 0;
      for (const cell of cells) row.insertCell().textContent = cell;
      row.chosen = () => selectClaim(i, $('TableNotice'));
      return row;
    }));
    tableSort = { column: 0, descending: false };
    showTableSort();
  }

  // Rows put in one at a time: spread as arguments, a hundred thousand rows
  // overflow the call stack.
  function replaceRows(body, rows) {
    const fragment = document.createDocumentFragment();
    for (const row of rows) fragment.append(row);
    body.replaceChildren(fragment);
  }

  const isNumber = (text) => /^(0|[1-9][0-9]*)$/.test(text);

  // Counts may pass 2^53: digits are compared by length, then as text.
  function compareCells(a, b) {
    if (isNumber(a) && isNumber(b) && a.length !== b.length) return a.length - b.length;
    return a < b ? -1 : a > b ? 1 : 0;
  }

  function sortTable(column) {
    tableSort = { column, descending: tableSort.column === column && !tableSort.descending };
    const body = $('ClaimsTable').tBodies[0];
    const rows = [...body.rows];
    const text = (row) => row.cells[column]?.textContent ?? '';
    rows.sort((a, b) => compareCells(text(a), text(b)) * (tableSort.descending ? -1 : 1));
    replaceRows(body, rows);
    showTableSort();
  }

  function showTableSort() {
    [...$('ClaimsTable').tHead.rows[0].cells].forEach((cell, column) => {
      if (column === tableSort.column) {
        cell.setAttribute('aria-sort', tableSort.descending ? 'descending' : 'ascending');
      } else {
        cell.removeAttribute('aria-sort');
      }
    });
  }

  // The tree box. A tree may have 10^6 rows, more than a browser lays out in
  // good time, so the box lays out only the rows in view (and a few around
  // them) and moves them to where they stand in the whole tree.
  const treeRows = treeBox.querySelector('.rows');
  const treeExtent = treeBox.querySelector('.extent');
  const kRowsAround = 20;
  // The tree itself stays in the core (zelkit_web.cc), which hands out the
  // rows in view; the whole text is asked for only to copy or save it.
  let treeRowCount = 0;
  let tree = null;  // the whole text once asked for: rows joined by CR LF

  function rowHeight() {
    return parseFloat(getComputedStyle(treeBox).lineHeight);
  }

  // The widest row in pixels, from its cells as the core counted them: ASCII
  // digits are one cell, the connectors and the filler two, in a font that
  // lines the tree up.
  function widestRow(cells) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(treeRows).font;
    return Math.ceil(cells * context.measureText('0000000000').width / 10);
  }

  // The last run's tree, of rows rows, the widest widestCells cells wide (as
  // runAnalysis measured it); none for 0 rows.
  function showTree(rows = 0, widestCells = 0) {
    treeRowCount = rows;
    tree = null;
    if (rows) {
      treeBox.dataset.rows = String(rows);
    } else {
      delete treeBox.dataset.rows;
    }
    treeExtent.style.height = `${rows * rowHeight() + 4}px`;
    treeExtent.style.width = `${widestRow(widestCells) + 8}px`;
    treeBox.scrollTop = 0;
    treeBox.scrollLeft = 0;
    showRowsInView();
  }

  function showRowsInView() {
    const height = rowHeight();
    const first = Math.max(0, Math.floor(treeBox.scrollTop / height) - kRowsAround);
    const count = Math.ceil(treeBox.clientHeight / height) + 2 * kRowsAround;
    treeRows.style.transform = `translateY(${first * height}px)`;
    treeRows.textContent = treeRowCount ? zelkit.treeRowsText(first, first + count) : '';
  }

  // The whole tree as the core wrote it, rows joined by CR LF.
  function wholeTree() {
    tree ??= treeRowCount ? treeDecoder.decode(zelkit.treeTextView()) : '';
    return tree;
  }

  function setStatus(text) {
    $('Status').textContent = text;
  }

  // The tree leaves the page with the line ends chosen: CR LF gives exactly
  // what the window and `zelkit-tree --crlf` give.
  function treeText() {
    const lineEnd = document.querySelector('input[name="LineEnd"]:checked').value;
    return lineEnd === 'crlf' ? wholeTree() : wholeTree().replace(/\r\n/g, '\n');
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

  // Saved by the browser itself as a download, in UTF-8: the tree as the
  // tool writes it; CSV and TSV with a byte order mark, without which a
  // spreadsheet on Japanese Windows reads them as Shift_JIS.
  function saveText(text, fileName, type) {
    saveBlob(new Blob([/\.(csv|tsv)$/.test(fileName) ? `\uFEFF${text}` : text], { type }), fileName);
  }

  function saveBlob(blob, fileName) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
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
    if (tab.id === 'PictureTab') picture.shown();
  }

  // A claims file opened or dropped: text in UTF-8, UTF-16 with its mark or
  // Shift_JIS, decoded by the browser as the tool decodes it; a Word
  // document, filing HTML or publication XML read by the core as the tool
  // and the window read it, to its claims section. Then run. Why a file
  // cannot be read is the core's to say.
  async function openFile(file) {
    if (!zelkit || !file) return;
    const refused = zelkit.fileOverTheInputLimit(file.size);
    if (refused) {
      showError(refused);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    let text;
    if (zelkit.documentKindOfName(file.name) === 'text') {
      text = decodeClaimsFile(bytes);
      if (text === null) {
        showError(zelkit.undecodableDocumentMessage(file.name));
        return;
      }
    } else {
      const document = zelkit.readDocument(bytes, file.name);
      if (document.error) {
        showError(document.error);
        return;
      }
      text = document.text;
    }
    inputBox.value = text;
    run();
  }

  function decodeClaimsFile(bytes) {
    const marks = [['utf-8', [0xef, 0xbb, 0xbf]], ['utf-16le', [0xff, 0xfe]], ['utf-16be', [0xfe, 0xff]]];
    for (const [encoding, mark] of marks) {
      if (mark.every((byte, i) => bytes[i] === byte)) return decodeAs(encoding, bytes.subarray(mark.length));
    }
    return decodeAs('utf-8', bytes) ?? decodeAs('shift_jis', bytes);
  }

  function decodeAs(encoding, bytes) {
    try {
      return new TextDecoder(encoding, { fatal: true, ignoreBOM: true }).decode(bytes);
    } catch {
      return null;
    }
  }

  function connect() {
    $('OpenFile').addEventListener('click', () => $('OpenFileInput').click());
    $('OpenFileInput').addEventListener('change', (event) => {
      openFile(event.target.files[0]);
      event.target.value = '';
    });
    inputBox.addEventListener('dragover', (event) => {
      if (event.dataTransfer.types.includes('Files')) event.preventDefault();
    });
    inputBox.addEventListener('drop', (event) => {
      if (event.dataTransfer.files.length === 0) return;
      event.preventDefault();
      openFile(event.dataTransfer.files[0]);
    });
    for (const tab of document.querySelectorAll('#Pages [role="tab"]')) {
      tab.addEventListener('click', () => showPage(tab));
    }
    runButton.addEventListener('click', run);
    // The other tree, of the same text, at once.
    $('ExactTree').addEventListener('change', run);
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
      setStatus(texts.treeCopied);
    });
    $('SaveTree').addEventListener('click', () => {
      saveText(treeText(), `${texts.treeFileName}.txt`, 'text/plain;charset=utf-8');
    });
    const saveChecks = (id, field, fileName, type) => $(id).addEventListener('click', () => {
      if (checks) saveText(checks[field], fileName, type);
    });
    saveChecks('SaveFindings', 'findingsText', `${texts.findingsFileName}.txt`, 'text/plain;charset=utf-8');
    saveChecks('SaveFindingsCsv', 'findingsCsv', `${texts.findingsFileName}.csv`, 'text/csv;charset=utf-8');
    saveChecks('SaveTable', 'tableTsv', `${texts.claimsTableFileName}.tsv`,
               'text/tab-separated-values;charset=utf-8');
    saveChecks('SaveTableCsv', 'tableCsv', `${texts.claimsTableFileName}.csv`, 'text/csv;charset=utf-8');
    // The page shows the full reading's first rows only: it is saved whole.
    $('SaveFullTree').addEventListener('click', () => {
      if (checks) saveText(zelkit.fullTreeText(), `${texts.fullTreeFileName}.txt`, 'text/plain;charset=utf-8');
    });
    $('PrintReport').addEventListener('click', printReport);
    $('SavePicture').addEventListener('click', () => {
      if (picture.svg()) saveText(picture.svg(), `${texts.pictureFileName}.svg`, 'image/svg+xml');
    });
    $('SavePicturePng').addEventListener('click', async () => {
      if (picture.svg()) saveBlob(await picture.png(), `${texts.pictureFileName}.png`);
    });
    picture.connect();
    // A finding, a claim of the table or a column header is chosen by a
    // click, or by Enter where it has the keyboard.
    for (const id of ['Findings', 'ClaimsTable']) {
      const choose = (event) => event.target.closest('tr, th')?.chosen?.();
      $(id).addEventListener('click', choose);
      $(id).addEventListener('keydown', (event) => event.key === 'Enter' && choose(event));
    }
    $('CopyFindings').addEventListener('click', () => checks && copyText(checks.findingsText));
    // A new filing date is kept, and the text checked last is checked again
    // under its rules.
    $('Filed').value = localStorage.getItem(filedKey) ?? '';
    $('Filed').addEventListener('change', () => {
      localStorage.setItem(filedKey, $('Filed').value);
      if (checks && checkedText !== null) runChecks(checkedText, newestRun);
    });
    $('CopyTable').addEventListener('click', () => checks && copyText(checks.tableTsv));
  }

  connect();
  createZelkitModule({ wasmBinary: wasmBinary() }).then((module) => {
    zelkit = module;
    runButton.disabled = false;
    // The pages kept in files of their own (compare.js) share the core and
    // the page's ways of showing an error, saving, copying and selecting.
    document.dispatchEvent(new CustomEvent('zelkit-ready', {
      detail: { zelkit: module, showError, saveText, replaceRows, findingRow, selectInput },
    }));
    document.documentElement.dataset.ready = 'true';
  }, (error) => {
    showError(withReason(texts.loadFailure, error));
  });
})();
