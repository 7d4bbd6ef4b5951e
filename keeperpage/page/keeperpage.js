// The page's half of UserDocument1: it sends each press of Command1 to the document on the
// server and replays what the document did (messages, opening the support page, hiding and
// focusing controls) in the order it did it.
'use strict';

(() => {
  // The host's own texts: the document's texts all come from the server.
  const texts = {
    expired: 'This page has expired. It will now be loaded again.',
    unreachable: 'The server could not be reached. Please try again.',
  };

  const meta = (name) => document.querySelector(`meta[name="${name}"]`).content;
  const token = meta('keeperpage-token');
  const form = document.getElementById('gate');
  const box = document.getElementById('Text1');
  let checking = false;

  function replay(actions) {
    for (const action of actions) {
      const control = action.control ? document.getElementById(action.control) : null;
      switch (action.op) {
        case 'message':
          window.alert(action.text);
          break;
        case 'open':
          window.open(action.address, '_blank', 'noopener');
          break;
        case 'show':
        case 'hide':
          if (control) control.hidden = action.op === 'hide';
          break;
        case 'focus':
          if (control && !control.hidden) control.focus();
          break;
        default:
          break;
      }
    }
  }

  async function check() {
    const response = await fetch('check', {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain;charset=UTF-8', 'X-Keeper-Token': token },
      body: box.value,
      cache: 'no-store',
      credentials: 'same-origin',
      redirect: 'error',
    });
    if (response.ok) {
      replay((await response.json()).actions);
    } else if (response.status === 404) {
      window.alert(texts.expired);
      window.location.reload();
    }
  }

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    // One check at a time, as one click is handled before the next.
    if (checking) return;
    checking = true;
    try {
      await check();
    } catch (error) {
      window.alert(texts.unreachable);
      if (!box.hidden) box.focus();
    } finally {
      checking = false;
    }
  });

  replay(JSON.parse(meta('keeperpage-actions')));
})();
