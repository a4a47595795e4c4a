// Loads an exported XForm into ODK's own form engine (@getodk/xforms-engine, the engine of ODK Web
// Forms), creates an instance, sets answers and prints the submission the engine serialises.
//
//   node check.mjs FORM.xml [ANSWERS.json]
//
// ANSWERS.json maps a node's reference (/data/screen/name) to its answer: a string for an input, an
// array of choice values for a select, {"file": NAME} for an upload. Prints one JSON object:
// {formId, version, references: [every value node's reference], submission: XML}. Exits 1 with the
// reason on standard error when the form does not load, lacks what a form server needs (a form id,
// a version, a uid-preloaded meta/instanceID), has a control bound to no node, or when the engine
// refuses or drops an answer.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname } from 'node:path';
import { JSDOM } from 'jsdom';

// The engine expects a browser's DOM: jsdom's window provides it.
const window = new JSDOM('').window;
for (const name of ['DOMParser', 'XMLSerializer', 'Node', 'Element', 'Document', 'document', 'NodeFilter',
  'XPathResult'])
  globalThis[name] ??= window[name];
const parser = new window.DOMParser();

// The engine's XPath parser is compiled by Emscripten, which under Node asks for __dirname: an ES
// module has none, so it gets the engine's own folder before the engine is loaded.
globalThis.__dirname = dirname(createRequire(import.meta.url).resolve('@getodk/xforms-engine'));
const { createInstance } = await import('@getodk/xforms-engine');


function fail(message) {
  process.stderr.write(`${message}\n`);
  process.exit(1);
}

const XFORMS = 'http://www.w3.org/2002/xforms';
const JAVAROSA = 'http://openrosa.org/javarosa';

// What the engine does not insist on but every form server does.
function checkIdentity(formXml) {
  const doc = parser.parseFromString(formXml, 'application/xml');
  if (doc.getElementsByTagName('parsererror').length > 0)
    fail('the form is not well-formed XML');
  const instance = doc.getElementsByTagNameNS(XFORMS, 'instance')[0];
  const root = instance && Array.from(instance.children)[0];
  if (!root)
    fail('the form has no primary instance');
  const formId = root.getAttribute('id');
  if (!formId)
    fail('the instance root has no form id');
  const version = root.getAttribute('version');
  if (!version)
    fail('the instance root has no version');
  const binds = Array.from(doc.getElementsByTagNameNS(XFORMS, 'bind'));
  const uid = binds.find((b) => b.getAttribute('nodeset') === `/${root.localName}/meta/instanceID`
    && b.getAttributeNS(JAVAROSA, 'preload') === 'uid');
  if (!uid)
    fail('meta/instanceID is not preloaded with a uid');
  const refs = Array.from(doc.querySelectorAll('[ref]')).map((e) => e.getAttribute('ref'));
  return { formId, version, refs };
}

function collect(node, out) {
  out.set(node.currentState.reference, node);
  for (const child of node.currentState.children ?? [])
    collect(child, out);
  return out;
}

async function main() {
  const [formPath, answersPath] = process.argv.slice(2);
  if (!formPath)
    fail('usage: node check.mjs FORM.xml [ANSWERS.json]');
  const formXml = readFileSync(formPath, 'utf8');
  const { formId, version, refs } = checkIdentity(formXml);

  let instance;
  try {
    instance = await createInstance(formXml);
  } catch (error) {
    fail(`the engine refuses the form: ${error?.message ?? error}`);
  }
  const nodes = collect(instance.root, new Map());
  for (const ref of refs) {
    if (!nodes.has(ref))
      fail(`the body refers to ${ref}, which is no node of the form`);
  }

  const answers = answersPath ? JSON.parse(readFileSync(answersPath, 'utf8')) : {};
  for (const [reference, answer] of Object.entries(answers)) {
    const node = nodes.get(reference);
    if (!node)
      fail(`no node ${reference}`);
    try {
      if (node.nodeType === 'select')
        node.selectValues(answer);
      else if (node.nodeType === 'upload')
        node.setValue(new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], answer.file, { type: 'image/png' }));
      else
        node.setValue(answer);
    } catch (error) {
      fail(`the engine refuses the answer for ${reference}: ${error?.message ?? error}`);
    }
  }

  const payload = await instance.root.prepareInstancePayload();
  if (payload.status !== 'ready')
    fail(`the submission is not ready (${payload.status}): ${JSON.stringify(payload.violations)}`);
  const submission = await payload.data[0].get('xml_submission_file').text();
  const references = Array.from(nodes.values())
    .filter((n) => n.currentState.children === null || n.currentState.children === undefined)
    .map((n) => ({ reference: n.currentState.reference, nodeType: n.nodeType }));
  process.stdout.write(JSON.stringify({ formId, version, references, submission }) + '\n');
}

main().catch((error) => fail(`${error?.stack ?? error}`));
