// The page's 補正の比較: the claims before an amendment, pasted into their own
// box, compared by the core with the claims in the main box (after it). The
// table, the changed text and the findings are the core's; nothing here
// reads claims.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const texts = JSON.parse($('PageTexts').textContent);
  let page = null;        // the core and the page's shared ways, once ready
  let comparison = null;  // the last comparison, as the core wrote it
  let comparedText = '';  // the main box's text it was made of
  let edits = [];         // per table row: [[op, text]…]

  document.addEventListener('zelkit-ready', ({ detail }) => {
    page = detail;
    $('Compare').disabled = false;
  });

  function compare() {
    if (!page || $('ErrorBox').open) return;
    const after = $('Memo1').value;
    let result;
    try {
      result = page.zelkit.compareClaims($('BeforeText').value, after);
    } catch (error) {
      page.showError(texts.checksFailure.replace('%1', () => String(error)));
      return;
    }
    if (result.error) {
      page.showError(result.error);
      return;
    }
    comparison = result;
    comparedText = after;
    edits = JSON.parse(result.editsJson);
    $('ComparisonCounts').textContent = result.counts;
    $('ComparisonNotice').textContent = '';
    showTable(JSON.parse(result.tableJson));
    page.replaceRows($('ComparisonFindings').tBodies[0], JSON.parse(result.findingsJson).map(
      (finding) => page.findingRow(finding, (message, begin, end) => {
        if (end > begin) page.selectInput(comparedText, begin, end, $('ComparisonNotice'));
      })));
    // The first changed claim's text is shown at once.
    showEdits(edits.findIndex((pieces) => pieces.length > 0));
    document.documentElement.dataset.compared = String(Number(document.documentElement.dataset.compared ?? 0) + 1);
  }

  function showTable([header, ...rows]) {
    const table = $('ComparisonTable');
    const head = document.createElement('tr');
    for (const cell of header) head.append(Object.assign(document.createElement('th'), { textContent: cell }));
    table.tHead.replaceChildren(head);
    page.replaceRows(table.tBodies[0], rows.map((cells, index) => {
      const row = document.createElement('tr');
      row.tabIndex = 0;
      for (const cell of cells) row.insertCell().textContent = cell;
      row.chosen = () => showEdits(index);
      return row;
    }));
  }

  // The changed text of a row: deletions struck through (del), insertions
  // underlined (ins), made as elements, so that the claims' text is never
  // read as markup.
  function showEdits(index) {
    const box = $('ChangedText');
    const pieces = edits[index] ?? [];
    box.replaceChildren(...pieces.map(([op, text]) => {
      if (op === '=') return document.createTextNode(text);
      return Object.assign(document.createElement(op === '-' ? 'del' : 'ins'), { textContent: text });
    }));
    for (const row of $('ComparisonTable').tBodies[0].rows) row.classList.toggle('chosen', row.rowIndex - 1 === index);
  }

  $('Compare').addEventListener('click', compare);
  for (const id of ['ComparisonTable', 'ComparisonFindings']) {
    const choose = (event) => event.target.closest('tr')?.chosen?.();
    $(id).addEventListener('click', choose);
    $(id).addEventListener('keydown', (event) => event.key === 'Enter' && choose(event));
  }
  const save = (id, field, extension, type) => $(id).addEventListener('click', () => {
    if (comparison) page.saveText(comparison[field], `${texts.comparisonFileName}.${extension}`, type);
  });
  save('SaveComparison', 'text', 'txt', 'text/plain;charset=utf-8');
  save('SaveComparisonCsv', 'tableCsv', 'csv', 'text/csv;charset=utf-8');
  save('SaveComparisonTsv', 'tableTsv', 'tsv', 'text/tab-separated-values;charset=utf-8');
})();
