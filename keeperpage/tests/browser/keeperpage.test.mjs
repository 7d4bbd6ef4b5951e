// The administrator's password page in Chromium, against the real host and library.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { sleep, until, World } from './harness.mjs';

const PASSWORD = 'Këy-Secret7x';
const INCORRECT = 'incorrect';
const LEAVE = 'Sorry. Please leave from here.';
const world = new World(PASSWORD);

before(async () => world.start());
after(async () => world.stop());

// Types into the box and presses the button (or Enter); waits for the check to come back and
// for `messages` more message boxes, then a moment for any that should not come.
async function press({ page, dialogs }, typed, { messages = 1, enter = false, status = 200 } = {}) {
  const before = dialogs.length;
  await page.fill('#Text1', typed);
  const checked = page.waitForResponse((r) => r.url().endsWith('/check'));
  if (enter) await page.press('#Text1', 'Enter');
  else await page.click('#Command1');
  assert.equal((await checked).status(), status);
  await until(() => dialogs.length >= before + messages, `${messages} message(s)`);
  await sleep(150);
  return dialogs.slice(before).map((d) => d.message);
}

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');

async function expectOpenAndUsable(gate) {
  const opened = gate.page.context().waitForEvent('page');
  assert.deepEqual(await press(gate, PASSWORD, { messages: 0, enter: true }), []);
  const support = await opened;
  await support.waitForLoadState();
  assert.equal(support.url(), `${world.supportUrl}/vlt_suppprt/index.htm`);
  assert.equal(await support.textContent('#support'), 'Support site');
  await support.close();
  assert.ok(await gate.page.isVisible('#Text1'));
  assert.ok(await gate.page.isVisible('#Command1'));
  assert.equal(await gate.page.inputValue('#Text1'), PASSWORD, 'nothing else changes');
}

test('the page shows its controls and focuses the password box', async () => {
  const { page } = await world.openGate();
  const requested = [];
  page.on('request', (r) => requested.push(r.url()));
  await page.reload();
  await page.waitForFunction(() => document.activeElement?.id === 'Text1');
  assert.equal(await page.textContent('#Label1'), 'Enter the password');
  assert.equal(await page.getAttribute('#Text1', 'type'), 'password');
  assert.equal(await page.textContent('#Command1'), 'confirmation');
  assert.equal(await page.textContent('#Label2'),
    '管理者用データ管理プログラムです。一般閲覧者は戻ってください。尚、当管理サイトへはパスワードが必要です。');
  assert.ok(await page.isHidden('#Text2'));
  const style = await page.evaluate(() => ({
    label1: getComputedStyle(document.getElementById('Label1')).color,
    label2: getComputedStyle(document.getElementById('Label2')).color,
    shape1: getComputedStyle(document.getElementById('Shape1')).backgroundColor,
  }));
  assert.deepEqual(style, { label1: 'rgb(255, 255, 255)', label2: 'rgb(255, 255, 255)',
    shape1: 'rgb(128, 128, 128)' });
  assert.ok(requested.length >= 3);
  for (const url of requested) assert.ok(url.startsWith(world.hostUrl), `external: ${url}`);
  await page.close();
});

test('the right password opens the support page and the page stays usable', async () => {
  const gate = await world.openGate();
  await expectOpenAndUsable(gate);
  await expectOpenAndUsable(gate);
  assert.deepEqual(await press(gate, 'wrong'), [INCORRECT], 'no wrong password was counted');
  await gate.page.close();
});

test('a trailing blank, another letter case and an empty box are wrong', async () => {
  for (const typed of [`${PASSWORD} `, PASSWORD.toLowerCase(), PASSWORD.toUpperCase(), '']) {
    const gate = await world.openGate();
    assert.deepEqual(await press(gate, typed), [INCORRECT], JSON.stringify(typed));
    await gate.page.close();
  }
});

test('first and second wrong passwords keep the box focused with the typed text', async () => {
  const gate = await world.openGate();
  for (const typed of ['first try', 'second try']) {
    assert.deepEqual(await press(gate, typed), [INCORRECT]);
    await gate.page.waitForFunction(() => document.activeElement?.id === 'Text1');
    assert.equal(await gate.page.inputValue('#Text1'), typed);
    assert.ok(await gate.page.isVisible('#Command1'));
  }
  await gate.page.close();
});

test('the third wrong password shows both messages and hides the box and the button', async () => {
  const gate = await world.openGate();
  await press(gate, 'one');
  await press(gate, 'two', { enter: true });
  assert.deepEqual(await press(gate, 'three', { messages: 2 }), [LEAVE, INCORRECT]);
  assert.ok(await gate.page.isHidden('#Text1'));
  assert.ok(await gate.page.isHidden('#Command1'));
  assert.ok(await gate.page.isVisible('#Label1'));
  assert.ok(await gate.page.isVisible('#Label2'));
  assert.notEqual(await focused(gate.page), 'Text1');
  assert.ok(gate.dialogs.every((d) => d.type === 'alert'));
  await gate.page.close();
});

test('a right password after two wrong ones opens the page; the next wrong one is the third',
  async () => {
    const gate = await world.openGate();
    await press(gate, 'one');
    await press(gate, 'two');
    await expectOpenAndUsable(gate);
    assert.deepEqual(await press(gate, 'three', { messages: 2 }), [LEAVE, INCORRECT]);
    assert.ok(await gate.page.isHidden('#Text1'));
    await gate.page.close();
  });

test('reloading the page starts a fresh count', async () => {
  const gate = await world.openGate();
  await press(gate, 'one');
  await press(gate, 'two');
  await press(gate, 'three', { messages: 2 });
  await gate.page.reload();
  await gate.page.waitForFunction(() => document.activeElement?.id === 'Text1');
  assert.ok(await gate.page.isVisible('#Command1'));
  assert.deepEqual(await press(gate, 'again one'), [INCORRECT]);
  assert.deepEqual(await press(gate, 'again two'), [INCORRECT]);
  assert.deepEqual(await press(gate, 'again three', { messages: 2 }), [LEAVE, INCORRECT]);
  await gate.page.close();
});

test('a page pushed out by newer ones in use is loaded again at its next check', async () => {
  const old = await world.openGate();
  await press(old, 'one');
  const newer = [];
  for (let i = 0; i < World.maxPages; i += 1) {
    const gate = await world.openGate();
    await press(gate, 'newer');  // a page holds state on the server from its first check on
    newer.push(gate);
  }
  await old.page.fill('#Text1', 'two');
  const reloaded = old.page.waitForEvent('load');
  await old.page.click('#Command1');
  await reloaded;
  assert.deepEqual(old.dialogs.map((d) => d.message),
    [INCORRECT, 'This page has expired. It will now be loaded again.']);
  await old.page.waitForFunction(() => document.activeElement?.id === 'Text1');
  assert.deepEqual(await press(old, 'three'), [INCORRECT], 'the new page counts from zero');
  for (const gate of [old, ...newer]) await gate.page.close();
});

test('pages loaded but never checked push no page out', async () => {
  const used = await world.openGate();
  await press(used, 'one');
  const idle = [];
  for (let i = 0; i < World.maxPages * 3; i += 1) idle.push(await world.openGate());
  assert.deepEqual(await press(used, 'two'), [INCORRECT], 'still the same page');
  assert.deepEqual(await press(used, 'three', { messages: 2 }), [LEAVE, INCORRECT],
    'its count went on');
  for (const gate of [used, ...idle]) await gate.page.close();
});

test('a busy, failing or refusing server gets a message of its own', async () => {
  const gate = await world.openGate();
  const cases = [
    [503, {}, 'The server is busy checking other passwords. Please try again in a moment.'],
    [500, {}, 'The server could not check the password. Please try again later.'],
    [429, { 'Retry-After': '7' },
      'Too many wrong passwords have been tried on this site. Please wait 7 seconds, then try again.'],
    [400, {}, 'The server refused the request (400). Please load the page again.'],
  ];
  for (const [status, headers, message] of cases) {
    await gate.page.route('**/check', (route) => route.fulfill({
      status, headers, contentType: 'text/plain', body: 'refused\n',
    }));
    assert.deepEqual(await press(gate, 'typed', { status }), [message], String(status));
    await gate.page.waitForFunction(() => document.activeElement?.id === 'Text1');
    assert.equal(await gate.page.inputValue('#Text1'), 'typed', 'the box keeps what was typed');
    await gate.page.unroute('**/check');
  }
  await gate.page.route('**/check', (route) => route.abort('connectionrefused'));
  const before = gate.dialogs.length;
  await gate.page.click('#Command1');
  await until(() => gate.dialogs.length > before, 'the unreachable message');
  assert.equal(gate.dialogs.at(-1).message, 'The server could not be reached. Please try again.');
  await gate.page.close();
});

test('guessing is slowed down over the whole site; the right password opens when its turn comes',
  async () => {
    const throttled = await world.startOtherHost(['--failed-checks-per-minute', '1']);
    const gate = await world.openGate(throttled);
    const other = await world.openGate(throttled);
    assert.deepEqual(await press(gate, 'one'), [INCORRECT]);
    assert.deepEqual(await press(gate, 'two'), [INCORRECT], 'the first try past the free one');
    const [held] = await press(other, PASSWORD, { status: 429 });
    const wait = /^Too many wrong passwords have been tried on this site\. Please wait ([12]) seconds?, then try again\.$/.exec(held);
    assert.ok(wait, `another page on the same site waits too: ${held}`);
    assert.ok(await other.page.isVisible('#Command1'));
    await sleep(Number(wait[1]) * 1000 + 100);
    const opened = other.page.context().waitForEvent('page');
    assert.deepEqual(await press(other, PASSWORD, { messages: 0 }), []);
    const support = await opened;
    await support.waitForLoadState();
    assert.equal(support.url(), `${world.supportUrl}/vlt_suppprt/index.htm`);
    await support.close();
    for (const g of [gate, other]) await g.page.close();
  });

test('the password appears in no response body and no log line', async () => {
  const bodies = await Promise.all(world.hostBodies);
  assert.ok(bodies.length > 20);
  for (const body of bodies) assert.ok(!body.includes(PASSWORD), body.slice(0, 200));
  for (const url of world.supportRequests) assert.ok(!url.includes('Secret'), url);
  // A sanitizer build reports leaks on the host's own output and fails its exit code.
  assert.equal(await world.stopHost(), 0, `the host stops cleanly:\n${world.hostOutput.text}`);
  const log = world.hostOutput.text + world.setupOutput;
  assert.ok(log.includes('check: wrong password, page locked'), log);
  assert.ok(!log.includes(PASSWORD), log);
  assert.ok(!log.includes('Secret'), log);
});
