#!/usr/bin/env node
// Reads the databases built by our pilrc and build-prc with palm-pdb, a Palm database reader
// written by others, and compares what it sees with what the designer's scripts ask for.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

let RawPrcDatabase;
try {
  ({RawPrcDatabase} = require('palm-pdb'));
} catch (e) {
  console.error(`palm-pdb is not installed: run "npm install" in ${__dirname} (scripts/setup.sh does it)`);
  process.exit(1);
}

function argument(name) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) {
    console.error(`missing ${name}`);
    process.exit(2);
  }
  return process.argv[i + 1];
}

const pilrc = argument('--pilrc');
const buildPrc = argument('--build-prc');
const fixtures = argument('--fixtures');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pdbcheck-'));

// The resources of a designer script with `forms` questions, in the database's sorted order.
function designerResources(forms) {
  const numbered = (type) => Array.from({length: forms}, (_, i) => `${type} ${i + 1}`);
  return ['desc 1003', 'flds 1000', 'fldt 1001', ...numbered('fnav'), 'guid 1006', 'ques 1002', 'sdir 1005',
          'tAIN 1000', ...numbered('tFRM'), 'tSTL 1004', 'tver 1'];
}

const ATTRIBUTE_NAMES = ['open', 'bundle', 'recyclable', 'launchableData', 'hidden', 'stream', 'copyPrevention',
                         'resetAfterInstall', 'okToInstallNewer', 'backup', 'appInfoDirty', 'readOnly', 'resDB'];

function check(label, fixture, formName, expectedName) {
  const dir = path.join(work, label);
  fs.mkdirSync(dir, {recursive: true});
  const script = fs.readFileSync(path.join(fixtures, fixture, 'script.rcp'));
  fs.writeFileSync(path.join(dir, `${formName}.rcp`), script);
  const forms = (script.toString('latin1').match(/^FORM ID /gm) || []).length;

  execFileSync(pilrc, ['-ro', '-I', dir, path.join(dir, `${formName}.rcp`)], {cwd: dir, stdio: 'pipe'});
  const prcPath = path.join(dir, `${formName}.prc`);
  execFileSync(buildPrc, ['-t', 'tsrm', '--hidden', '--no-check-resources', prcPath, formName, 'Tvlc',
                          `${formName}.ro`], {cwd: dir, stdio: 'pipe'});

  const db = RawPrcDatabase.from(fs.readFileSync(prcPath));
  const golden = RawPrcDatabase.from(fs.readFileSync(path.join(fixtures, fixture, 'expected.prc')));
  const problems = [];
  const expect = (what, got, want) => {
    if (JSON.stringify(got) !== JSON.stringify(want))
      problems.push(`${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
  };
  expect('name', db.header.name, expectedName);
  expect('type', db.header.type, 'tsrm');
  expect('creator', db.header.creator, 'Tvlc');
  const attributes = Object.fromEntries(ATTRIBUTE_NAMES.map((n) => [n, db.header.attributes[n]]));
  expect('attributes', attributes,
         Object.fromEntries(ATTRIBUTE_NAMES.map((n) => [n, n === 'hidden' || n === 'resDB'])));
  expect('creation date = modification date', db.header.creationDate.value.getTime(),
         db.header.modificationDate.value.getTime());
  const ids = db.records.map((r) => `${r.entry.type} ${r.entry.resourceId}`);
  expect('resources', ids, designerResources(forms));
  expect('resource data as in the reference database',
         db.records.map((r) => r.data.toString('hex')), golden.records.map((r) => r.data.toString('hex')));

  if (problems.length > 0) {
    console.error(`FAIL ${label}:\n  ${problems.join('\n  ')}`);
    return false;
  }
  console.log(`ok ${label}: "${db.header.name}", ${ids.length} resources`);
  return true;
}

let ok = true;
try {
  ok = check('all-ten-types', 'all-ten-types', 'Survey1', 'Survey1') && ok;
  ok = check('sixteen-questions', 'sixteen-questions', 'Survey1', 'Survey1') && ok;
  ok = check('name-24-version-32', 'name-24-version-32', 'CustomerSatisfaction2024',
             'CustomerSatisfaction2024') && ok;
  // A name outside ASCII is written in windows-1252, which palm-pdb decodes by default.
  ok = check('accented-name', 'cp1252-characters', 'Enquête', 'Enquête') && ok;
} catch (e) {
  console.error(`FAIL: ${e.message}${e.stderr ? '\n' + e.stderr : ''}`);
  ok = false;
} finally {
  fs.rmSync(work, {recursive: true, force: true});
}
process.exit(ok ? 0 : 1);
