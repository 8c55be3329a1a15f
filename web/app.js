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
  function WasmBinary() {
    const text = atob($('ZelkitWasm').textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function ShowError(message) {
    $('ErrorMessage').textContent = message;
    $('ErrorBox').showModal();
  }

  // As in the window: the tree box is emptied first, the claims box is never
  // changed, and an error leaves the tree box empty.
  function RunAnalysis() {
    if (!zelkit) return;
    treeBox.value = '';
    SetStatus('');
    const result = zelkit.runAnalysis(inputBox.value);
    if (result.error) {
      ShowError(result.error);
      return;
    }
    treeBox.value = result.tree;
    document.dispatchEvent(new CustomEvent('zelkit:ran'));
  }

  function SetStatus(text) {
    $('Status').textContent = text;
  }

  // The tree box holds its rows joined by LF, as a text box does; the tree
  // leaves the page with the line ends chosen, CR LF giving exactly what the
  // window and `zelkit-tree --crlf` give.
  function TreeText() {
    const lineEnd = document.querySelector('input[name="LineEnd"]:checked').value;
    return treeBox.value.replace(/\r?\n/g, lineEnd === 'crlf' ? '\r\n' : '\n');
  }

  async function CopyText(text) {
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
  function SaveText(text, fileName, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  function Connect() {
    runButton.addEventListener('click', RunAnalysis);
    // Ctrl+Enter runs from anywhere in the page, and so does Alt+R where the
    // browser leaves that key to the page (not an access key: those differ
    // from browser to browser, Alt+Shift in Firefox).
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        RunAnalysis();
      } else if (event.altKey && !event.ctrlKey && (event.key === 'r' || event.key === 'R')) {
        event.preventDefault();
        RunAnalysis();
      }
    });
    $('CopyTree').addEventListener('click', async () => {
      await CopyText(TreeText());
      SetStatus('ツリーをコピーしました');
    });
    $('SaveTree').addEventListener('click', () => {
      SaveText(TreeText(), 'claim_tree.txt', 'text/plain;charset=utf-8');
    });
  }

  Connect();
  createZelkitModule({ wasmBinary: WasmBinary() }).then((module) => {
    zelkit = module;
    runButton.disabled = false;
    document.documentElement.dataset.ready = 'true';
  }, (error) => {
    ShowError(`WebAssembly を読み込めませんでした: ${error}. ブラウザーを新しい版にしてください`);
  });
})();
