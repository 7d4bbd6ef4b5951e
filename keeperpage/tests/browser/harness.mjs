// Starts what the browser tests need and stops it again: a keeperpage-host with its own password,
// registration store and configuration in a temporary folder, a local support site, and Chromium.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set; run these tests through ctest`);
  return value;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function until(condition, what, ms = 15000) {
  const end = Date.now() + ms;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

function run(command, args, input) {
  const result = spawnSync(command, args, { input, encoding: 'utf8' });
  if (result.status !== 0) {
    throw new Error(`${command} ${args.join(' ')} failed: ${result.stderr}`);
  }
  return result.stdout + result.stderr;
}

// The page the support site serves under /vlt_suppprt/index.htm.
function startSupportSite(requests) {
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    if (req.url === '/vlt_suppprt/index.htm') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      res.end('<!DOCTYPE html><title>Support</title><h1 id="support">Support site</h1>');
    } else {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function startHost(args, output) {
  const child = spawn(required('KEEPERPAGE_HOST'), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const seen = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`host did not start:\n${output.text}`)), 15000);
    const take = (chunk) => {
      output.text += chunk;
      const found = /listening on (http:\/\/\S+?)\/?\n/.exec(output.text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    };
    child.stdout.setEncoding('utf8').on('data', take);
    child.stderr.setEncoding('utf8').on('data', take);
    child.on('exit', (code) => reject(new Error(`host exited (${code}):\n${output.text}`)));
  });
  return { child, seen };
}

export class World {
  static maxPages = 3;

  constructor(password) {
    this.password = password;
    this.hostOutput = { text: '' };
    this.supportRequests = [];
    this.hostBodies = [];
  }

  async start() {
    this.dir = mkdtempSync(join(tmpdir(), 'keeperpage-browser-'));
    const file = (name) => join(this.dir, name);
    writeFileSync(file('keeperpage.conf'), '# empty: everything comes from the options\n');
    const common = ['--config', file('keeperpage.conf'), '--registry', file('registry')];
    this.setupOutput = run(required('KEEPERPAGE_HOST'),
      ['set-password', ...common, '--password-file', file('password-hash')], `${this.password}\n`);
    this.setupOutput += run(required('KEEPERPAGE_HOST'),
      ['register', ...common, '--library', required('KEEPERPAGE_LIBRARY')]);

    this.support = await startSupportSite(this.supportRequests);
    this.supportUrl = `http://127.0.0.1:${this.support.address().port}`;
    this.serveArguments = ['serve', ...common, '--password-file', file('password-hash'),
      '--assets', required('KEEPERPAGE_PAGE_DIR'), '--address', '127.0.0.1', '--port', '0',
      '--support-host', this.supportUrl];
    const host = startHost([...this.serveArguments,
      // Few live pages, so a test can push one out; the others use one page at a time.
      '--max-pages', String(World.maxPages),
      // The tests try many wrong passwords in a row; the throttle has a test of its own.
      '--failed-checks-per-minute', '1000'], this.hostOutput);
    this.host = host.child;
    this.hostUrl = await host.seen;
    this.otherHosts = [];

    this.context = await chromium.launchPersistentContext(file('chromium'), {
      executablePath: '/usr/bin/chromium',
      headless: true,
      // A real browser blocks pop-ups that no click allowed; keep that so the test sees it too.
      ignoreDefaultArgs: ['--disable-popup-blocking'],
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--no-first-run', '--disable-quic', '--disable-sync'],
    });
    this.context.on('response', (response) => {
      if (response.url().startsWith(this.hostUrl)) {
        this.hostBodies.push(response.text().catch(() => ''));
      }
    });
  }

  // Starts another host with the same password and support site and the extra options given;
  // returns its address. It is stopped with the world.
  async startOtherHost(options) {
    const output = { text: '' };
    const host = startHost([...this.serveArguments, ...options], output);
    this.otherHosts.push(host.child);
    return host.seen;
  }

  // Opens the gate in a new tab; every message box is answered with OK and remembered.
  async openGate(url = this.hostUrl) {
    const page = await this.context.newPage();
    const dialogs = [];
    page.on('dialog', async (dialog) => {
      dialogs.push({ type: dialog.type(), message: dialog.message() });
      await dialog.accept().catch(() => {});  // the page may be closing
    });
    await page.goto(`${url}/`);
    await page.waitForFunction(() => document.activeElement?.id === 'Text1');
    return { page, dialogs };
  }

  // Stops the host as its service manager would and returns its exit code.
  async stopHost() {
    if (this.host.exitCode !== null) return this.host.exitCode;
    const exited = new Promise((resolve) => this.host.once('exit', (code) => resolve(code)));
    this.host.kill('SIGTERM');
    return exited;
  }

  async stop() {
    await this.context?.close();
    for (const other of this.otherHosts ?? []) {
      if (other.exitCode === null) {
        const exited = new Promise((resolve) => other.once('exit', resolve));
        other.kill('SIGTERM');
        await exited;
      }
    }
    if (this.host) await this.stopHost();
    await new Promise((resolve) => (this.support ? this.support.close(resolve) : resolve()));
    if (this.dir) rmSync(this.dir, { recursive: true, force: true });
  }
}
