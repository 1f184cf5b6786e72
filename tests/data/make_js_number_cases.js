#!/usr/bin/env node
// Writes tests/domain/js_number_cases.inc: expected results of the web application's number
// conversions, computed by a JavaScript engine (String, Number, toExponential) plus exact BigInt
// arithmetic where the desktop's rules depart from the language (positional text outside
// 1e-6..1e21, the toFixed tie rule and its ties-to-even rounding, U+0085 as white space, "+"
// after a radix prefix, prefixed integers above 2^64 - 1).
// Run once with `node tests/data/make_js_number_cases.js`; the tests need no JavaScript engine.
'use strict';
const fs = require('fs');
const path = require('path');

// Deterministic generator (mulberry32) so the table is the same on every run.
let seed = 0x5eed1234;
function rand() {
  seed |= 0; seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const randInt = (n) => Math.floor(rand() * n);
const pick = (a) => a[randInt(a.length)];

const buf = new DataView(new ArrayBuffer(8));
function bitsOf(x) { buf.setFloat64(0, x); return buf.getBigUint64(0); }
function fromBits(b) { buf.setBigUint64(0, b); return buf.getFloat64(0); }
function hex(b) { return '0x' + b.toString(16).padStart(16, '0') + 'ull'; }

// ---- reference conversions -------------------------------------------------------------------
function trimJs(s) { return s.replace(/^[\s\u0085]+|[\s\u0085]+$/g, ''); }

function jsNumber(s) {
  const t = trimJs(s);
  if (t === '') return 0;
  const m = /^0([xXoObB])(.*)$/s.exec(t);
  if (m) {
    const radix = { x: 16, o: 8, b: 2 }[m[1].toLowerCase()];
    let rest = m[2];
    if (rest === '' || rest === '+' || rest === '-') return NaN;
    if (rest[0] === '+') rest = rest.slice(1);
    const digit = radix === 16 ? /^[0-9a-fA-F]+$/ : radix === 8 ? /^[0-7]+$/ : /^[01]+$/;
    if (!digit.test(rest)) return NaN;
    const v = BigInt((radix === 16 ? '0x' : radix === 8 ? '0o' : '0b') + rest);
    if (v > 0xffffffffffffffffn) return NaN;
    return Number(v);  // nearest binary64, ties to even
  }
  return Number(t);
}

function positional(x) {
  // Shortest digits from the engine, written without exponent.
  const [mant, e] = Math.abs(x).toExponential().split('e');
  const digits = mant.replace('.', '');
  const point = Number(e) + 1;
  let out;
  if (point >= digits.length) out = digits + '0'.repeat(point - digits.length);
  else if (point > 0) out = digits.slice(0, point) + '.' + digits.slice(point);
  else out = '0.' + '0'.repeat(-point) + digits;
  return (x < 0 ? '-' : '') + out;
}

function jsString(x) {
  if (Number.isNaN(x) || !Number.isFinite(x) || x === 0) return String(x);
  const a = Math.abs(x);
  if (a >= 1e-6 && a < 1e21) return String(x);
  return positional(x);
}

// Exact value of a finite double as (BigInt mantissa, binary exponent).
function exact(x) {
  const b = bitsOf(Math.abs(x));
  const e = Number((b >> 52n) & 0x7ffn);
  const f = b & 0xfffffffffffffn;
  return e === 0 ? [f, -1074] : [f | (1n << 52n), e - 1075];
}

function roundFixed(x, d) {
  // x >= 0; round the exact binary value to d digits, ties to even.
  const [mant, e] = exact(x);
  const scale = 10n ** BigInt(d);
  let q;
  if (e >= 0) q = mant * scale * (1n << BigInt(e));
  else {
    const num = mant * scale, den = 1n << BigInt(-e);
    q = num / den;
    const r2 = (num % den) * 2n;
    if (r2 > den || (r2 === den && (q & 1n) === 1n)) q += 1n;
  }
  let s = q.toString();
  if (d === 0) return s;
  if (s.length <= d) s = '0'.repeat(d - s.length + 1) + s;
  return s.slice(0, s.length - d) + '.' + s.slice(s.length - d);
}

function jsToFixed(v, d) {
  if (!Number.isFinite(v)) return jsString(v);
  const m = Math.abs(v);
  const s = jsString(m);
  let x = m;
  const point = s.indexOf('.');
  if (point >= 0) {
    const at = point + d + 1;
    if (at < s.length && s[at] === '5' && /^0*$/.test(s.slice(at + 1))) x = m + 0.5 * (1 / 10 ** d);
  }
  const out = roundFixed(x, d);
  const negative = v < 0 || Object.is(v, -0);
  return negative && /[1-9]/.test(out) ? '-' + out : out;
}

// ---- inputs -----------------------------------------------------------------------------------
function randomDouble() {
  switch (randInt(6)) {
    case 0: {  // any finite bit pattern
      for (;;) {
        const b = (BigInt(randInt(2 ** 32)) << 32n) | BigInt(randInt(2 ** 32));
        const x = fromBits(b);
        if (Number.isFinite(x)) return x;
      }
    }
    case 1: return (randInt(200001) - 100000) / pick([1, 2, 4, 8, 10, 20, 100, 1000]);
    case 2: return Number((rand() * 100).toFixed(randInt(4)));
    case 3: return (randInt(2001) - 1000) * 10 ** (randInt(60) - 30);
    case 4: return rand() * 10 ** (randInt(40) - 20) * (rand() < 0.3 ? -1 : 1);
    default: return randInt(1000) / 100 + pick([0.005, 0.05, 0.5, 0.0005, 0]);
  }
}

function cString(s) {
  let out = '"';
  for (const byte of Buffer.from(s, 'utf8')) {
    if (byte === 0x22) out += '\\"';
    else if (byte === 0x5c) out += '\\\\';
    else if (byte === 0x3f) out += '\\?';
    else if (byte >= 0x20 && byte < 0x7f) out += String.fromCharCode(byte);
    else out += '\\' + byte.toString(8).padStart(3, '0');
  }
  return out + '"';
}

const numberInputs = [
  '', ' ', '\t\n\r\v\f', '\u00a0', '\u0085', '\ufeff', '\u3000', ' 12 ', '\t12\n', '\u00a012\u0085',
  '\ufeff7\ufeff', '\u2028 3.5 \u2029', '\u180e1', '1\u200b',
  '0x1F', '0X1f', '0x', '0x+', '0x-', '0xG', '0b102', '0x+1F', '0x-1F', '-0x1F', '+0x10', '0x++1',
  '0x10000000000000000', '0xffffffffffffffff', '0xFFFFFFFFFFFFF800', '0x20000000000001',
  '0o17', '0O777', '0o8', '0b1011', '0B0', '0b', '00x1', ' 0x1f ',
  'Infinity', '+Infinity', '-Infinity', 'infinity', 'INFINITY', 'Infinityx', ' Infinity ',
  '5.', '.5', '1.e3', '.', '+', '-', 'e5', '1e', '1e+', '1e-', '1e5.5', '1.2.3', '1,5', '+-1',
  '--1', '1e400', '-1e400', '-0', '+0', '0', '1e-400', '-1e-400', '1E3', '1e+3', '1e-3',
  '0.1', '00012', '1_000', 'NaN', '12px', '١٢', '１２', '0.0000001', '1e21', '123456789012345678901234567890',
  '9007199254740993', '9007199254740995', '2.2250738585072011e-308', '2.2250738585072014e-308',
  '4.9406564584124654e-324', '2.4703282292062327e-324', '2.4703282292062328e-324',
  '1.7976931348623157e308', '1.7976931348623158e308', '1.7976931348623159e308',
  '0.' + '0'.repeat(400) + '1', '1' + '0'.repeat(400), '1e99999999999999999999',
  '1e-99999999999999999999', '0e99999', '17.5', '  -3.75  ', '88.25', '1.005',
];
// Exact midpoints between neighbouring doubles: ties must go to the even neighbour.
for (let i = 0; i < 120; ++i) {
  const x = Math.abs(randomDouble());
  if (!(x > 0) || !Number.isFinite(x)) continue;
  const [mant, e] = exact(x);
  const twice = mant * 2n + 1n;  // (mant + 1/2) * 2^e
  const ex = e - 1;
  let text;
  if (ex >= 0) text = (twice << BigInt(ex)).toString();
  else {
    const s = (twice * 5n ** BigInt(-ex)).toString();
    const k = -ex;
    text = s.length > k ? s.slice(0, s.length - k) + '.' + s.slice(s.length - k)
                        : '0.' + '0'.repeat(k - s.length) + s;
  }
  numberInputs.push(text);
  numberInputs.push(text.replace(/\.?0*$/, '') + '1');  // a hair above the tie (when fractional)
}
for (let i = 0; i < 700; ++i) {
  const x = randomDouble();
  switch (randInt(7)) {
    case 0: numberInputs.push(String(x)); break;
    case 1: numberInputs.push(x.toExponential(randInt(21))); break;
    case 2: numberInputs.push(x.toPrecision(1 + randInt(21))); break;
    case 3: numberInputs.push(pick(['', ' ', '\t', '\u00a0', '\u0085', '\ufeff']) + String(x) +
                              pick(['', ' ', '\n', '\u2029', '\u0085'])); break;
    case 4: {
      let s = '';
      const n = 1 + randInt(30);
      for (let k = 0; k < n; ++k) s += String(randInt(10));
      const p = randInt(n + 2);
      if (p <= n) s = s.slice(0, p) + '.' + s.slice(p);
      if (rand() < 0.5) s += pick(['e', 'E']) + pick(['', '+', '-']) + String(randInt(400));
      numberInputs.push(pick(['', '+', '-']) + s);
      break;
    }
    case 5: {
      const radix = pick(['0x', '0X', '0o', '0b', '0B']);
      const alphabet = radix[1].toLowerCase() === 'x' ? '0123456789abcdefABCDEF' :
                       radix[1].toLowerCase() === 'o' ? '01234567' : '01';
      let s = '';
      const n = 1 + randInt(radix[1].toLowerCase() === 'b' ? 66 : 18);
      for (let k = 0; k < n; ++k) s += alphabet[randInt(alphabet.length)];
      numberInputs.push(radix + (rand() < 0.1 ? '+' : '') + s);
      break;
    }
    default: {  // a valid text with one character spoilt
      const s = String(x);
      const at = randInt(s.length + 1);
      numberInputs.push(s.slice(0, at) + pick(['x', ',', ' ', '.', 'e', '+', '_']) + s.slice(at));
    }
  }
}

const stringInputs = [NaN, Infinity, -Infinity, 0, -0, 0.1, 100, 2.5, -3.75, 1e21, 1e-7, 1e-6,
  9.999999999999999e-7, 1e20, 123e18, 5e-324, -5e-324, 1.7976931348623157e308, 2 ** 53, 2 ** 64,
  0.000001234, 1 / 3, -2 / 3, 88.25, 17.5, 1e300, 1.5e-300];
for (let i = 0; i < 1200; ++i) stringInputs.push(randomDouble());

const fixedInputs = [[2.5, 0], [0.5, 0], [1.25, 1], [0.125, 2], [1.005, 2], [1.45, 1], [89.95, 1],
  [99.95, 1], [-1.005, 2], [-0.001, 2], [-0, 1], [3, 2], [NaN, 0], [NaN, 2], [Infinity, 1],
  [-Infinity, 2], [1e21, 2], [88.25, 1], [2 ** 64, 0], [-0.5, 0], [-0.4, 0], [0.045, 2],
  [1.0000000000000002, 20], [5e-324, 2], [1.7976931348623157e308, 2], [0.05, 1], [10.235, 2],
  [8.345, 2], [1.15, 1], [2.675, 2], [1e-7, 6], [123.456, 0], [-1e-7, 3], [4.35, 1]];
for (let i = 0; i < 2500; ++i) {
  const x = randomDouble();
  fixedInputs.push([x, pick([0, 0, 1, 1, 2, 2, 3, 5, 8, 12, 20])]);
}

// ---- output -----------------------------------------------------------------------------------
const nanBits = 0x7ff8000000000000n;
const lines = [];
lines.push('// Generated by tests/data/make_js_number_cases.js; do not edit by hand.');
lines.push('// Expected values come from a JavaScript engine plus exact BigInt arithmetic.');
lines.push('');
lines.push('inline constexpr JsNumberCase kJsNumberCases[] = {');
const seen = new Set();
for (const s of numberInputs) {
  if (seen.has(s)) continue;
  seen.add(s);
  const v = jsNumber(s);
  lines.push(`    {${cString(s)}, ${hex(Number.isNaN(v) ? nanBits : bitsOf(v))}},`);
}
lines.push('};');
lines.push('');
lines.push('inline constexpr JsStringCase kJsStringCases[] = {');
for (const x of stringInputs) {
  lines.push(`    {${hex(Number.isNaN(x) ? nanBits : bitsOf(x))}, ${cString(jsString(x))}},`);
}
lines.push('};');
lines.push('');
lines.push('inline constexpr JsToFixedCase kJsToFixedCases[] = {');
for (const [x, d] of fixedInputs) {
  lines.push(`    {${hex(Number.isNaN(x) ? nanBits : bitsOf(x))}, ${d}, ${cString(jsToFixed(x, d))}},`);
}
lines.push('};');

const target = path.join(__dirname, '..', 'domain', 'js_number_cases.inc');
fs.writeFileSync(target, lines.join('\n') + '\n');
console.log(`wrote ${target}`);
