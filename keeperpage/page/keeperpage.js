// The page's half of UserDocument1: it sends each press of Command1 to the document on the
// server and replays what the document did (messages, opening the support page, hiding and
// focusing controls) in the order it did it.
'use strict';

(() => {
  // The host's own texts: the document's texts all come from the server.
  const texts = {
    expired: 'This page has expired. It will now be loaded again.',
    unreachable: 'The server could not be reached. Please try again.',
    throttled: (seconds) => 'Too many wrong passwords have been tried on this site. '
      + `Please wait ${seconds} second${seconds === 1 ? '' : 's'}, then try again.`,
    busy: 'The server is busy checking other passwords. Please try again in a moment.',
    failed: 'The server could not check the password. Please try again later.',
    refused: (status) => `The server refused the request (${status}). Please load the page again.`,
  };

  // How long the server asks to wait (Retry-After in seconds), at least one second.
  function retryAfter(response) {
    const seconds = Number.parseInt(response.headers.get('Retry-After') ?? '', 10);
    return Number.isFinite(seconds) && seconds > 0 ? seconds : 1;
  }

  // A message for an answer that carries no actions, or null for the expired page.
  function problem(response) {
    switch (response.status) {
      case 404:
        return null;
      case 429:
        return texts.throttled(retryAfter(response));
      case 503:
        return texts.busy;
      default:
        return response.status >= 500 ? texts.failed : texts.refused(response.status);
    }
  }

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
      return;
    }
    const message = problem(response);
    if (message === null) {
      window.alert(texts.expired);
      window.location.reload();
      return;
    }
    window.alert(message);
    if (!box.hidden) box.focus();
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
